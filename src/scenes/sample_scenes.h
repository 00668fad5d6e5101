#pragma once
// The framework's four demonstration scenes: every operation of their pages on a button.

namespace scenes {

void BuildMenuSampleScene();
void BuildLevelSelectionSampleScene();
void BuildUpgradeSampleScene();
void BuildInGameSampleScene();

}  // namespace scenes
