#pragma once
// A stand-alone pause toggle. Leaving the application and coming back always finds the game
// paused, with the panel up, until GamePause is pressed.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace race {

class PauseGame : public engine::Behaviour {
  DV_BEHAVIOUR(PauseGame, engine::Behaviour)
 public:
  static void Describe(engine::Description<PauseGame>& d);

  bool ispaused = false;
  engine::Ref<engine::GameObject> pasuePanel;

  void GamePause();

  void Start() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace race
