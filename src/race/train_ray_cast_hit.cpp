#include "race/train_ray_cast_hit.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "race/game_manager.h"

namespace race {

namespace {
constexpr float kRayLength = 300.0f;
// Layer 8 holds what the rays look through (the finish volumes and markers).
constexpr engine::LayerMask kRayMask = engine::kAllLayers & ~engine::LayerBit(8);
}  // namespace

void TrainRayCastHit::Update() {
  engine::RaycastHit hit;
  const engine::Transform* t = transform();
  if (!engine::Physics::Raycast(t->position(), t->forward(), kRayLength, kRayMask, &hit)) return;
  GameManager* manager = GameManager::_instance;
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
