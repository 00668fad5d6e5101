/*
 * Requests the loading scene, then stores the target in Loading::nextlevel, which that screen
 * reads once it runs.
 */
#include "frontend/loading/go_through_loading.h"

#include <utility>

#include "engine/core/scene_manager.h"
#include "frontend/loading/loading.h"
#include "frontend/loading/scene_names.h"

namespace frontend {

void GoThroughLoading(std::string scene) {
  engine::SceneManager::LoadScene(scene_name::kLoading);
  Loading::nextlevel = std::move(scene);
}

}  // namespace frontend
