#include "race/train_ray_cast_hit.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kits/bike/bike_control.h"
#include "race/game_manager.h"

namespace race {

namespace {
constexpr float kRayLength = 300.0f;
// Layer 8 holds what the rays look through (the finish volumes and markers).
constexpr engine::LayerMask kRayMask = engine::kAllLayers & ~engine::LayerBit(8);
}  // namespace

const engine::Collider* TrainRayCastHit::BikeBox(const GameManager* manager) {
  if (!manager || !manager->bikeScript) return nullptr;
  if (boxBike_ != manager->bikeScript.get() || !bikeBox_) {
    boxBike_ = manager->bikeScript.get();
    const engine::Transform* box = manager->bikeScript->transform()->Find("bikeHit");
    bikeBox_ = box ? box->gameObject()->GetComponent<engine::Collider>() : nullptr;
  }
  return bikeBox_.get();
}

void TrainRayCastHit::Update() {
  const engine::Transform* t = transform();
  GameManager* manager = GameManager::_instance;
  // The bike can be seen no farther than its box reaches, and most frames it is well off the
  // ray's line: a 300-unit cast costs more than the frame's other work.
  float reach = kRayLength;
  if (const engine::Collider* bike = BikeBox(manager)) {
    reach = engine::Physics::RayReach(*bike, t->position(), t->forward(), kRayLength);
    if (reach < 0.0f) return;
  }
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(t->position(), t->forward(), reach, kRayMask, &hit)) return;
  if (!manager || !hit.gameObject || hit.gameObject->name() != "bikeHit") return;
  const std::string& role = gameObject()->name();
  if (role == "trainBackRayCast") {
    manager->ShowTrainOverTake();
    manager->firstPlayer = "Train";
  } else if (role == "trainFrontRayCast") {
    manager->ShowBikeOverTake();
    manager->firstPlayer = "Bike";
  }
}

}  // namespace race
