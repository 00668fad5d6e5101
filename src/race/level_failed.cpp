/*
 * Reports to the ad manager whenever the failed page is enabled, and loads the in-game scene again
 * on replay.
 */
#include "race/level_failed.h"

#include <string>

#include "engine/core/description.h"
#include "frontend/loading/go_through_loading.h"
#include "frontend/loading/scene_names.h"
#include "monetisation/ad_manager.h"
#include "progress/game_data.h"

namespace race {

void LevelFailed::Describe(engine::Description<LevelFailed>& d) {
  d.Op("ReplayGame", &LevelFailed::ReplayGame);
}

void LevelFailed::OnEnable() {
  // Without an ad manager nothing is reported; the 0 stands where LevelComplete passes the total
  // score.
  if (auto* ads = monetisation::AdManager::instance)
    ads->RunActions(monetisation::AdManager::PageType::LF, progress::GameData::GetSelectedLevel(),
                    0);
}

void LevelFailed::ReplayGame() {
  frontend::GoThroughLoading(std::string(frontend::scene_name::kInGame));
}

}  // namespace race
