#pragma once
// Holds the chosen train still once more when it first runs, whatever ran before it.

#include "engine/core/behaviour.h"

namespace race {

class TrainManager : public engine::Behaviour {
  DV_BEHAVIOUR(TrainManager, engine::Behaviour)
 public:
  void Start() override;
};

}  // namespace race
