/*
 * Finds what a fade can change on an object by matching its components against a registry of types
 * and their alpha accessors. RegisterFadeable fills the registry; FadeablesOf first makes sure the
 * UI's own types are in it, then collects parents before children.
 */
#include "engine/tween/fade.h"

#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/ui_fade.h"

namespace engine {

namespace {
// Registrations in the order made; few types, looked through linearly.
std::vector<std::pair<const TypeInfo*, std::unique_ptr<AlphaAccess>>>& Registry() {
  // Accessors sit behind unique_ptr so the pointers handed out in Fadeable stay valid when the
  // vector grows.
  static std::vector<std::pair<const TypeInfo*, std::unique_ptr<AlphaAccess>>> registry;
  return registry;
}

void Collect(const GameObject& object, bool includeChildren, std::vector<Fadeable>& out) {
  for (Behaviour* c : object.GetComponents<Behaviour>()) {  // skips destroyed ones
    for (const auto& [type, access] : Registry()) {
      if (c->GetType().IsA(*type)) {
        out.push_back(Fadeable{c, access.get()});
        // The first match wins, so a base type registered earlier takes precedence over a derived
        // type registered later.
        break;
      }
    }
  }
  if (!includeChildren) return;
  for (const Transform* child : object.transform().children()) {
    Collect(*child->gameObject(), true, out);
  }
}
}  // namespace

void RegisterFadeable(const TypeInfo& type, AlphaAccess access) {
  for (auto& [known, existing] : Registry()) {
    if (known == &type) {
      *existing = std::move(access);
      return;
    }
  }
  Registry().emplace_back(&type, std::make_unique<AlphaAccess>(std::move(access)));
}

std::vector<Fadeable> FadeablesOf(const GameObject& object, bool includeChildren) {
  detail::EnsureUiFadeables();
  std::vector<Fadeable> out;
  Collect(object, includeChildren, out);
  return out;
}

}  // namespace engine
