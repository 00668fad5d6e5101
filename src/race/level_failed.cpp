#include "race/level_failed.h"

#include <string>

#include "engine/core/description.h"
#include "frontend/loading/go_through_loading.h"
#include "frontend/loading/scene_names.h"

void LevelFailed::Describe(engine::Description<LevelFailed>& d) {
  d.Op("ReplayGame", &LevelFailed::ReplayGame);
}

void LevelFailed::ReplayGame() {
  GoThroughLoading(std::string(scene_name::kInGame));
}
