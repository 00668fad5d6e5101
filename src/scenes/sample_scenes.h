#pragma once
// The framework's four demonstration scenes, every operation of their pages on a button, and
// the reminder plan the ad manager's GoToPush leads to.

namespace scenes {

void BuildMenuSampleScene();
void BuildLevelSelectionSampleScene();
void BuildUpgradeSampleScene();
void BuildInGameSampleScene();
void BuildPushControllerScene();

}  // namespace scenes
