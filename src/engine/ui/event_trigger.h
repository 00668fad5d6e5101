#pragma once
// Pointer events of a widget handed to listeners or, by name, to operations of behaviours: the
// held arrow buttons of a scrolling list start on pointer down and stop on pointer up.

#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class EventTrigger : public Behaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
  DV_BEHAVIOUR(EventTrigger, Behaviour)
 public:
  UiEvent onPointerDown;
  UiEvent onPointerUp;
  UiEvent onPointerClick;

  bool BindPointerDown(Behaviour* target, std::string_view op, std::vector<Value> args = {});
  bool BindPointerUp(Behaviour* target, std::string_view op, std::vector<Value> args = {});

  void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(gameObject()); }
  void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(gameObject()); }
  void OnPointerClick(const PointerEventData&) override { onPointerClick.Invoke(gameObject()); }
};

}  // namespace engine
