/*
 * Turns a pointer press into flags on the scroller it refers to, whose own Update then moves the
 * list frame by frame. Nothing here watches for the release; the scroller detects that itself and
 * clears the flags.
 */
#include "frontend/menu/scroll_btn.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace frontend {

void ScrollBtn::Describe(engine::Description<ScrollBtn>& d) {
  d.Field("_scrollerRect", &ScrollBtn::_scrollerRect);
  d.Field("isDownPress", &ScrollBtn::isDownPress);
  d.Field("isUpPress", &ScrollBtn::isUpPress);
}

void ScrollBtn::OnPointerDown(const engine::PointerEventData&) {
  if (!_scrollerRect) {
    engine::LogWarning("ScrollBtn on {}: no list to scroll", gameObject()->Path());
    return;
  }
  if (isDownPress) {
    _scrollerRect->mouseDown = true;
    _scrollerRect->buttonDown = true;
  }
  if (isUpPress) {
    _scrollerRect->mouseDown = true;
    _scrollerRect->buttonUp = true;
  }
}

}  // namespace frontend
