#pragma once
// A ray caster on the rival train that tells the race controller who leads. Its object's name
// gives its role: "trainBackRayCast" looks behind the train, and seeing the bike there means
// the train leads; "trainFrontRayCast" looks ahead, and seeing the bike there means the bike
// leads. Only the first collider along the ray counts, and the bike is its object "bikeHit".

#include "engine/core/behaviour.h"

namespace race {

class TrainRayCastHit : public engine::Behaviour {
  DV_BEHAVIOUR(TrainRayCastHit, engine::Behaviour)
 public:
  void Update() override;
};

}  // namespace race
