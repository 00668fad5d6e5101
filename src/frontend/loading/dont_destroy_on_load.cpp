/*
 * Passes its own object to the engine's keep-alive call on Awake.
 */
#include "frontend/loading/dont_destroy_on_load.h"

#include "engine/core/game_object.h"

namespace frontend {

void DontDestroyOnLoad::Awake() {
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

}  // namespace frontend
