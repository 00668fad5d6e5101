/*
 * Counts a bar down from 1 in Update and deactivates the panel's own object through ExitGame once
 * it runs out. TestContinueGame reloads the active scene instead of waiting.
 */
#include "race/save_point_panel.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace race {

void SavePointPanel::Describe(engine::Description<SavePointPanel>& d) {
  d.Field("countTimer", &SavePointPanel::countTimer);
  d.Field("fillBar", &SavePointPanel::fillBar);
  d.Field("isShowing", &SavePointPanel::isShowing);
  d.Op("ExitGame", &SavePointPanel::ExitGame);
  d.Op("TestContinueGame", &SavePointPanel::TestContinueGame);
  d.Op("ContinueGame", &SavePointPanel::ContinueGame);
}

void SavePointPanel::Start() {
  countTimer = 1.0f;
  isShowing = true;
}

void SavePointPanel::Update() {
  if (!isShowing) return;
  // After 333 frames about 0.001 is left, so the next one goes below zero and closes the panel.
  countTimer -= kDrainPerFrame;
  if (fillBar) fillBar->SetFillAmount(countTimer);
  if (countTimer <= 0.0f) {
    isShowing = false;
    ExitGame();
  }
}

void SavePointPanel::ExitGame() {
  gameObject()->SetActive(false);
}

void SavePointPanel::TestContinueGame() {
  // Puts the clock back to normal speed before the scene is loaded again.
  engine::Time::SetTimeScale(1.0f);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
  ExitGame();
}

}  // namespace race
