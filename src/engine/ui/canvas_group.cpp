/*
 * Describes the group's settings and finds out, by walking up to the root, whether an object may
 * be interacted with.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"

namespace engine {

void CanvasGroup::Describe(Description<CanvasGroup>& d) {
  d.Field("alpha", &CanvasGroup::alpha);
  d.Field("interactable", &CanvasGroup::interactable);
  d.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      // One closed group is enough; an open one nearer the object cannot overrule it.
      if (g->enabled() && !g->interactable) return false;
    }
  }
  return true;
}

}  // namespace engine
