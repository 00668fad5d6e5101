#include "engine/ui/ui_event.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Whether `target` is still a component of `owner` (compared by address only, so a destroyed
// one is never touched).
bool StillThere(const GameObject* owner, const Behaviour* target) {
  if (!Engine::HasCurrent() || !Engine::Current().IsAlive(owner)) return false;
  const auto& components = owner->components();
  return std::any_of(components.begin(), components.end(),
                     [target](const auto& c) { return c.get() == target; });
}

}  // namespace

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
  const GameObject* owner = target->gameObject();
  std::string name(op);
  AddListener([owner, target, name, args = std::move(args)] {
    if (!StillThere(owner, target)) {
      LogWarning("UI binding: the target of {} is gone", name);
      return;
    }
    std::string error;
    if (!CallOp(target, name, args, nullptr, &error)) {
      LogError("UI binding: {}.{} on {} failed: {}", target->GetType().name, name, owner->Path(),
               error);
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
  for (const Entry& e : now) {
    try {
      e.run();
    } catch (const std::exception& ex) {
      LogError("Exception in a UI listener on {}: {}", source ? source->Path() : "?", ex.what());
    } catch (...) {
      LogError("Exception in a UI listener on {}", source ? source->Path() : "?");
    }
  }
}

}  // namespace engine
