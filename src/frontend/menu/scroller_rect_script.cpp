/*
 * Moves a scroll view while a press is held, driven by three flags. A press sets mouseDown and a
 * direction flag, either through the two press methods here or written directly by ScrollBtn, and
 * Update hands the active direction to Step until the mouse button comes up.
 */
#include "frontend/menu/scroller_rect_script.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace frontend {

void scrollerRectScript::Describe(engine::Description<scrollerRectScript>& d) {
  using T = scrollerRectScript;
  d.Field("_scrollRect", &T::_scrollRect);
  d.Field("mouseDown", &T::mouseDown);
  d.Field("buttonDown", &T::buttonDown);
  d.Field("buttonUp", &T::buttonUp);
  d.Op("isButtonDownPress", &T::isButtonDownPress);
  d.Op("isButtonUpPress", &T::isButtonUpPress);
}

void scrollerRectScript::Start() {
  _scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
}

void scrollerRectScript::isButtonDownPress() {
  mouseDown = true;
  buttonDown = true;
}

void scrollerRectScript::isButtonUpPress() {
  mouseDown = true;
  buttonUp = true;
}

void scrollerRectScript::Update() {
  if (!mouseDown) return;
  // Down is tested first, so it wins when both flags are set.
  if (buttonDown) {
    Step(buttonDown, -kStep);
  } else if (buttonUp) {
    Step(buttonUp, kStep);
  }
}

// `direction` refers to the flag that chose this step, so a release clears it in place. The
// release is tested before the scroll view, so the flags clear even when there is nothing to
// scroll.
void scrollerRectScript::Step(bool& direction, float delta) {
  if (engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
    direction = false;
    return;
  }
  if (!_scrollRect) {
    if (!warned_) {
      warned_ = true;
      engine::LogWarning("scrollerRectScript on {}: no scroll view on this object",
                         gameObject()->Path());
    }
    return;
  }
  _scrollRect->SetHorizontalNormalizedPosition(_scrollRect->horizontalNormalizedPosition() + delta);
  _scrollRect->SetVerticalNormalizedPosition(_scrollRect->verticalNormalizedPosition() + delta);
}

}  // namespace frontend
