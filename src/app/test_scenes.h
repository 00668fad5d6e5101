#pragma once
// The program's own two small scenes, so the driver, the demo and their tests have something
// to act on where the game's scenes are not built in (or with --test-scenes). Not part of the
// game.
//
// "TestStartup" (build position 0) logs, keeps a service object alive through scene changes
// and opens position 1 at once. "TestRoom" (position 1) holds a counter behaviour with
// described fields and operations, a spare counter on an inactive object, and a canvas whose
// buttons change the counter when clicked.

#include <string_view>

#include "engine/core/scene_manager.h"

namespace app {

inline constexpr std::string_view kTestStartupScene = "TestStartup";
inline constexpr std::string_view kTestRoomScene = "TestRoom";

void RegisterTestScenes(engine::SceneManager& scenes);

}  // namespace app
