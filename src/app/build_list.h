#pragma once
// The scenes the program can load, in build order.

#include "engine/core/scene_manager.h"

namespace app {

// The game's scenes when this build has them, else (or when `testScenes`) the program's own
// test scenes.
void RegisterBuildList(engine::SceneManager& scenes, bool testScenes);

}  // namespace app
