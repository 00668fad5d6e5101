/*
 * GamePause and OnApplicationPause each change the flag, the time scale and the panel together, so
 * the three agree afterwards.
 */
#include "race/pause_game.h"

#include "engine/core/description.h"
#include "engine/core/time.h"
#include "race/scene_object.h"

namespace race {

void PauseGame::Describe(engine::Description<PauseGame>& d) {
  d.Field("ispaused", &PauseGame::ispaused);
  d.Field("pasuePanel", &PauseGame::pasuePanel);
  d.Op("GamePause", &PauseGame::GamePause);
}

void PauseGame::Start() {
  ispaused = false;
  engine::Time::SetTimeScale(1.0f);
}

void PauseGame::GamePause() {
  ispaused = !ispaused;
  engine::Time::SetTimeScale(ispaused ? 0.0f : 1.0f);
  race::SetShown(pasuePanel, ispaused);
}

// Both ways: going away and coming back.
void PauseGame::OnApplicationPause(bool /*paused*/) {
  // Set rather than toggled, so two calls in a row still leave the game paused.
  ispaused = true;
  engine::Time::SetTimeScale(0.0f);
  race::SetShown(pasuePanel, true);
}

}  // namespace race
