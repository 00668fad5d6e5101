#include "scenes/start_up_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "frontend/loading/dont_destroy_on_load.h"
#include "frontend/loading/scene_names.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace scenes {

void StartUpLoader::Start() {
  engine::SceneManager::LoadScene(frontend::scene_name::kFrontEndBuildIndex);
}

void BuildStartUpScene() {
  engine::GameObject::Create("Framework")->AddComponent<frontend::DontDestroyOnLoad>();
  engine::GameObject::Create("DovEdozizEvedazo")->AddComponent<services::DovEdozizEvedazo>();
  engine::GameObject::Create("StartUp")->AddComponent<StartUpLoader>();
}

}  // namespace scenes
