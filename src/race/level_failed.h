#pragma once
// The level-failed page: reports itself to the ad manager, pays nothing and stores nothing;
// its button replays the level.

#include "engine/core/behaviour.h"

namespace race {

class LevelFailed : public engine::Behaviour {
  DV_BEHAVIOUR(LevelFailed, engine::Behaviour)
 public:
  static void Describe(engine::Description<LevelFailed>& d);

  void OnEnable() override;
  void ReplayGame();
};

}  // namespace race
