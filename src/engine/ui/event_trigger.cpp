/*
 * Binds named operations to a widget's pointer-down and pointer-up lists; the result is false,
 * with nothing bound, when the event list refuses the binding.
 */
#include "engine/ui/event_trigger.h"

#include <nlohmann/json.hpp>

namespace engine {

bool EventTrigger::BindPointerDown(Behaviour* target, std::string_view op,
                                   std::vector<Value> args) {
  return onPointerDown.AddOpListener(target, op, std::move(args));
}

bool EventTrigger::BindPointerUp(Behaviour* target, std::string_view op, std::vector<Value> args) {
  return onPointerUp.AddOpListener(target, op, std::move(args));
}

}  // namespace engine
