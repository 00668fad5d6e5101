#pragma once
// The scenes the program can load, in build order.

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"

namespace app {

// The game's scenes when this build has them, else (or when `testScenes`) the program's own
// test scenes.
void RegisterBuildList(engine::SceneManager& scenes, bool testScenes);

// The scenes a player can be sent to straight after the start-up (all but the start-up scene
// and the loading screen), in build order.
std::vector<std::string> StartableScenes(bool testScenes);

}  // namespace app
