#pragma once
// Spins its object about its own up axis at 30 degrees per second of game time.

#include "engine/core/behaviour.h"

namespace race {

class ObjectRotate : public engine::Behaviour {
  DV_BEHAVIOUR(ObjectRotate, engine::Behaviour)
 public:
  static constexpr float kDegreesPerSecond = 30.0f;
  void Update() override;
};

}  // namespace race
