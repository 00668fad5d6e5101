/*
 * Keeps listeners in order and runs them under a guard. A binding by name becomes an ordinary
 * listener once its target, operation and argument count are checked, and it looks the target up
 * again at each call.
 */
#include "engine/ui/ui_event.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

// An empty function is not stored but still uses up a token, and removing that token later changes
// nothing.
int UiEvent::AddListener(Listener listener) {
  const int token = nextToken_++;
  if (listener) listeners_.push_back({token, std::move(listener)});
  return token;
}

bool UiEvent::AddOpListener(Behaviour* target, std::string_view op, std::vector<Value> args) {
  if (!target) {
    LogError("UI binding to {}: no target", op);
    return false;
  }
  const OpInfo* info = target->GetType().FindOp(op);
  if (!info) {
    LogError("UI binding: {} on {} has no operation {}", target->GetType().name,
             target->gameObject()->Path(), op);
    return false;
  }
  if (info->arity != args.size()) {
    LogError("UI binding: {}.{} takes {} argument(s), {} given", target->GetType().name, op,
             info->arity, args.size());
    return false;
  }
  std::string name(op);
  // Owns copies of the name and arguments, since the caller's string_view may be gone by the time
  // the event fires.
  AddListener([ref = Ref<Behaviour>(target), name, args = std::move(args)] {
    Behaviour* live = ref.get();
    if (!live) {
      LogWarning("UI binding: the target of {} is gone", name);
      return;
    }
    std::string error;
    if (!CallOp(live, name, args, nullptr, &error)) {
      LogError("UI binding: {}.{} on {} failed: {}", live->GetType().name, name,
               live->gameObject()->Path(), error);
    }
  });
  return true;
}

void UiEvent::RemoveListener(int token) {
  std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
}

void UiEvent::Invoke(const GameObject* source) const {
  // A copy, so a listener may add or remove listeners while they run.
  const std::vector<Entry> now = listeners_;
  // A listener added during the run waits for the next Invoke, and one removed during it still
  // runs this time.
  for (const Entry& e : now) {
    Guarded(e.run, [source] {
      return "a UI listener on " + (source ? source->Path() : std::string("?"));
    });
  }
}

}  // namespace engine
