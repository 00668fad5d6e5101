#pragma once
// An arrow button of the level list: the pointer going down on it starts the list scrolling
// (down, up, or down when the scene sets both) until the pointer is let go.

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "frontend/menu/scroller_rect_script.h"

namespace frontend {

class ScrollBtn : public engine::Behaviour, public engine::PointerDownHandler {
  DV_BEHAVIOUR(ScrollBtn, engine::Behaviour)
 public:
  static void Describe(engine::Description<ScrollBtn>& d);

  scrollerRectScript* _scrollerRect = nullptr;
  bool isDownPress = false;
  bool isUpPress = false;

  void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace frontend
