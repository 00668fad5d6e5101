/*
 * SetShown and IsShown both go through Exists, so a null pointer is ignored or reads as not shown.
 */
#include "race/scene_object.h"

#include "engine/core/game_object.h"

namespace race {

bool Exists(const engine::GameObject* object) {
  return object != nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (Exists(object)) object->SetActive(shown);
}

bool IsShown(const engine::GameObject* object) {
  return Exists(object) && object->activeSelf();
}

}  // namespace race
