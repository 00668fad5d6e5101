#include "engine/input/input_state.h"

namespace engine {

InputState* InputState::Current() {
  return Engine::HasCurrent() ? &Engine::Current().System<InputState>() : nullptr;
}

void InputState::OnFrame() {
  ApplyKeys();
  ApplyPointer();
}

// One change per key per frame; a second change for the same key waits for the next frame,
// and so do the reports after it for that key, so their order is kept.
void InputState::ApplyKeys() {
  std::array<bool, kKeyCount> changed{};
  std::array<bool, kKeyCount> blocked{};
  for (Edges& e : keys_) e.down = e.up = false;
  std::vector<KeyReport> later;
  for (const KeyReport& r : keyReports_) {
    const auto i = static_cast<std::size_t>(r.key);
    Edges& e = keys_[i];
    if (blocked[i]) {
      later.push_back(r);
      continue;
    }
    if (r.down == e.held) continue;  // key repeat or a release of a key that is not held
    if (changed[i]) {
      blocked[i] = true;
      later.push_back(r);
      continue;
    }
    changed[i] = true;
    e.held = r.down;
    (r.down ? e.down : e.up) = true;
  }
  keyReports_ = std::move(later);
}

// The pointer is one stream: positions and buttons keep their order, so once a button would
// change a second time the rest of the stream waits for the next frame.
void InputState::ApplyPointer() {
  std::array<bool, Input::kMouseButtons> changed{};
  for (Edges& e : buttons_) e.down = e.up = false;
  std::size_t used = 0;
  for (; used < pointerReports_.size(); ++used) {
    const PointerReport& r = pointerReports_[used];
    if (r.button >= 0) {
      const auto b = static_cast<std::size_t>(r.button);
      Edges& e = buttons_[b];
      if (r.down != e.held) {
        if (changed[b]) break;
        changed[b] = true;
        e.held = r.down;
        (r.down ? e.down : e.up) = true;
      }
    }
    pointer_ = r.position;
  }
  pointerReports_.erase(pointerReports_.begin(), pointerReports_.begin() + static_cast<long>(used));
}

void InputState::ReportReleaseAll() {
  std::array<bool, kKeyCount> keyHeld{};
  for (std::size_t i = 0; i < keys_.size(); ++i) keyHeld[i] = keys_[i].held;
  for (const KeyReport& r : keyReports_) keyHeld[static_cast<std::size_t>(r.key)] = r.down;
  for (std::size_t i = 0; i < keyHeld.size(); ++i) {
    if (keyHeld[i]) keyReports_.push_back({static_cast<Key>(i), false});
  }
  std::array<bool, Input::kMouseButtons> buttonHeld{};
  for (std::size_t b = 0; b < buttons_.size(); ++b) buttonHeld[b] = buttons_[b].held;
  for (const PointerReport& r : pointerReports_) {
    if (r.button >= 0) buttonHeld[static_cast<std::size_t>(r.button)] = r.down;
  }
  const Vec2 last = LatestPointer();
  for (std::size_t b = 0; b < buttonHeld.size(); ++b) {
    if (buttonHeld[b]) pointerReports_.push_back({static_cast<int>(b), false, last});
  }
}

}  // namespace engine
