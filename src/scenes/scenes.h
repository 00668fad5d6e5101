#pragma once
// The game's build list: every scene the game loads, by name and position.
//   0  "StartUp"    the framework objects that outlive scene changes; goes on to position 1
//   1  "Loading"    the loading screen; entered with nothing to load, it loads "Menu"
//   2  "Menu"       the front end
//   3  "InGameNew"  the race (from the garage and retry)
//   4  "InGame"     the race (replay from the result pages)
//   5  "MenuSample", 6 "LevelSelectionSample", 7 "UpgradeSample", 8 "InGameSample"
//                   the framework's demonstration pages
//   9  "PushController"  the reminder plan (the ad manager's GoToPush)

namespace engine {
class SceneManager;
}  // namespace engine

void RegisterScenes(engine::SceneManager& scenes);
