/*
 * Static access to the current engine's InputState, with a reading and a feeding side. Queries
 * return the state fixed at the last Input stage, while the setters only queue reports, so a fed
 * change is not visible to a query until InputState::OnFrame has run. Key and button numbers are
 * checked here because InputState indexes its arrays without checking.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace engine {

namespace {

// Silent without an engine, unlike Feeding, so queries simply answer that nothing is pressed.
const InputState* Reading() {
  return InputState::Current();
}

// The name of the calling function goes into the warning, so a report lost for want of an engine
// can be traced.
InputState* Feeding(const char* call) {
  InputState* s = InputState::Current();
  if (!s) LogWarning("Input::{} without an engine; ignored", call);
  return s;
}

bool ValidButton(int button) {
  return button >= 0 && button < Input::kMouseButtons;
}

// Guards against values cast to Key from outside the enum's range.
bool ValidKey(Key key) {
  return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount;
}

}  // namespace

bool Input::GetKey(Key key) {
  const InputState* s = Reading();
  return s && ValidKey(key) && s->key(key).held;
}

bool Input::GetKeyDown(Key key) {
  const InputState* s = Reading();
  return s && ValidKey(key) && s->key(key).down;
}

bool Input::GetKeyUp(Key key) {
  const InputState* s = Reading();
  return s && ValidKey(key) && s->key(key).up;
}

bool Input::anyKey() {
  const InputState* s = Reading();
  if (!s) return false;
  for (const auto& e : s->keys()) {
    if (e.held) return true;
  }
  return false;
}

bool Input::anyKeyDown() {
  const InputState* s = Reading();
  if (!s) return false;
  for (const auto& e : s->keys()) {
    if (e.down) return true;
  }
  return false;
}

bool Input::GetMouseButton(int button) {
  const InputState* s = Reading();
  return s && ValidButton(button) && s->button(button).held;
}

bool Input::GetMouseButtonDown(int button) {
  const InputState* s = Reading();
  return s && ValidButton(button) && s->button(button).down;
}

bool Input::GetMouseButtonUp(int button) {
  const InputState* s = Reading();
  return s && ValidButton(button) && s->button(button).up;
}

// Without an engine this gives (0, 0), which is also a real position, the bottom-left corner.
Vec2 Input::mousePosition() {
  const InputState* s = Reading();
  return s ? s->pointer() : Vec2(0.0f);
}

int Input::touchCount() {
  return GetMouseButton(0) ? 1 : 0;
}

void Input::SetKeyState(Key key, bool down) {
  if (!ValidKey(key)) {
    LogWarning("Input::SetKeyState with an unknown key {}", static_cast<int>(key));
    return;
  }
  if (InputState* s = Feeding("SetKeyState")) s->ReportKey(key, down);
}

void Input::SetPointer(Vec2 position, bool down) {
  // Button and position form one report, so a press takes effect at its own position even when
  // moves are queued around it.
  if (InputState* s = Feeding("SetPointer")) s->ReportPointer(0, down, position);
}

void Input::SetPointerPosition(Vec2 position) {
  if (InputState* s = Feeding("SetPointerPosition")) s->ReportMove(position);
}

void Input::SetMouseButton(int button, bool down) {
  if (!ValidButton(button)) {
    LogWarning("Input::SetMouseButton with an unknown button {}", button);
    return;
  }
  InputState* s = Feeding("SetMouseButton");
  if (!s) return;
  // Keeps the position of the latest report, so a click lands where the pointer was last put.
  s->ReportPointer(button, down, s->LatestPointer());
}

void Input::ReleaseAll() {
  // Releases are queued like other reports: a key pressed and released this way between two frames
  // still shows its press first and its release a frame later.
  if (InputState* s = Feeding("ReleaseAll")) s->ReportReleaseAll();
}

}  // namespace engine
