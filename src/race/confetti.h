#pragma once
// The celebration over the level-complete page: coloured flakes drifting down the screen,
// swaying as they fall, starting again at the top.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace race {

class Confetti : public engine::Behaviour {
  DV_BEHAVIOUR(Confetti, engine::Behaviour)
 public:
  // Flakes are made when the object is first shown.
  int flakes = 48;
  void Awake() override;
  void Update() override;

 private:
  struct Flake {
    engine::Ref<engine::Transform> transform;
    float x, y, speed, sway, phase;
  };
  std::vector<Flake> flakes_;
  float time_ = 0.0f;
};

}  // namespace race
