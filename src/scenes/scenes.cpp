/*
 * Ties each scene name to the function that builds it, in one pass over the scene manager. Type
 * registration comes first and the scenes second, so the types are known by name before a builder
 * can run. The function hands over builders and calls none of them itself; the garage list is
 * fetched inside the menu's lambda, so it is read when the menu is built and not at registration.
 */
#include "scenes/scenes.h"

#include <string>

#include "engagement/continue_offer/pre_lf_page.h"
#include "engine/core/scene_manager.h"
#include "frontend/loading/loading_scene.h"
#include "frontend/loading/loading_types.h"
#include "frontend/loading/scene_names.h"
#include "frontend/menu/menu_scene.h"
#include "frontend/menu/menu_types.h"
#include "monetisation/monetisation_types.h"
#include "progress/progress_types.h"
#include "race/race_types.h"
#include "samples/sample_pages.h"
#include "scenes/garage_list.h"
#include "scenes/race_scene.h"
#include "scenes/sample_scenes.h"
#include "scenes/start_up_scene.h"
#include "scenes/world/race_autopilot.h"
#include "services/ads/ads_types.h"
#include "services/android_bridge/android_bridge_types.h"
#include "services/games_services/play_services_controller.h"

void RegisterScenes(engine::SceneManager& scenes) {
  // Known by name from the first frame, for the driver and scene data alike.
  frontend::RegisterLoadingTypes();
  frontend::RegisterMenuTypes();
  race::RegisterRaceTypes();
  RegisterMonetisationTypes();
  progress::RegisterProgressTypes();
  services::RegisterAdsTypes();
  services::RegisterAndroidBridgeTypes();
  (void)engine::TypeOf<services::PlayServicesController>();
  (void)engine::TypeOf<scenes::RaceAutopilot>();
  samples::RegisterSampleTypes();
  (void)engine::TypeOf<engagement::PreLFPage>();

  // The calls follow the build positions listed in scenes.h, from 0 here to 9 for the push
  // controller. AddScene is given no number, so keep the two in step and add a new scene at the
  // end.
  scenes.AddScene("StartUp", scenes::BuildStartUpScene);
  scenes.AddScene(std::string(frontend::scene_name::kLoading), frontend::BuildLoadingScene);
  // The front end, its garage stocked from the bike table.
  scenes.AddScene(std::string(frontend::scene_name::kMenu),
                  [] { frontend::BuildMenuSceneWith(scenes::GarageList()); });
  // Both race names share one builder, so a change to BuildRaceScene reaches the garage, retry and
  // replay routes alike.
  scenes.AddScene(std::string(frontend::scene_name::kInGameNew), scenes::BuildRaceScene);
  scenes.AddScene(std::string(frontend::scene_name::kInGame), scenes::BuildRaceScene);
  // The framework's demonstration pages, reached by name.
  scenes.AddScene(std::string(frontend::scene_name::kMenuSample), scenes::BuildMenuSampleScene);
  scenes.AddScene(std::string(frontend::scene_name::kLevelSelectionSample),
                  scenes::BuildLevelSelectionSampleScene);
  scenes.AddScene(std::string(frontend::scene_name::kUpgradeSample),
                  scenes::BuildUpgradeSampleScene);
  scenes.AddScene(std::string(frontend::scene_name::kInGameSample), scenes::BuildInGameSampleScene);
  scenes.AddScene(std::string(frontend::scene_name::kPushController),
                  scenes::BuildPushControllerScene);
}
