#pragma once
// A ray caster on the rival train that tells the race controller who leads. Its object's name
// gives its role: "trainBackRayCast" looks behind the train, and seeing the bike there means
// the train leads; "trainFrontRayCast" looks ahead, and seeing the bike there means the bike
// leads. Only the first collider along the ray counts, and the bike is its object "bikeHit".

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "kits/bike/bike_control.h"

namespace race {

class GameManager;

class TrainRayCastHit : public engine::Behaviour {
  DV_BEHAVIOUR(TrainRayCastHit, engine::Behaviour)
 public:
  void Update() override;

 private:
  // The raced bike's own "bikeHit" box, looked up again only when the bike changes.
  const engine::Collider* BikeBox(const GameManager* manager);
  engine::Ref<kits::BikeControl> boxBike_;
  engine::Ref<engine::Collider> bikeBox_;
};

}  // namespace race
