#pragma once
// What the race adds to the motorbike kit, on the raced bike (with its BikeControl on the same
// object or above it):
//  - a collision with an object tagged "AiTrain" crashes the rider and loses the level at once,
//    the first time only (the kit has already played its low crash sound for every collision);
//  - the rider coming off by the kit's own detection loses the level 1.5 s later;
//  - each physics step of a crashed bike says so in the log;
//  - the engine sound starts only while "Sound" (default 1) is not 0.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace kits {
class BikeControl;
}  // namespace kits

namespace race {

class BikeRaceHooks : public engine::Behaviour {
  DV_BEHAVIOUR(BikeRaceHooks, engine::Behaviour)
 public:
  static void Describe(engine::Description<BikeRaceHooks>& d);

  static constexpr float kFallDelaySeconds = 1.5f;

  // Runs 1.5 s after a fall.
  void LevelFailedDelay();

  void Awake() override;
  void OnDestroy() override;

  kits::BikeControl* bike() const { return bike_; }

 private:
  engine::Ref<kits::BikeControl> bike_;
  int collisionToken_ = 0;
  int riderOffToken_ = 0;
  int stepToken_ = 0;
};

}  // namespace race
