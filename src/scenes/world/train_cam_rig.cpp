#include "scenes/world/train_cam_rig.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "kits/rail/cart.h"
#include "race/all_ai_trains.h"
#include "scenes/level_table.h"
#include "scenes/world/race_level.h"

namespace scenes {

void TrainCamRig::Describe(engine::Description<TrainCamRig>& d) {
  d.Field("roadSide", &TrainCamRig::roadSide);
}

kits::Cart* TrainCamRig::Locomotive() {
  const race::AllAiTrains* trains = race::AllAiTrains::_instance;
  engine::GameObject* train = trains ? trains->currentTrain : nullptr;
  if (!train) return nullptr;
  if (train != train_) {
    train_ = train;
    locomotive_ = kits::Cart::FindFirstCart(train);
    if (const RaceLevel* level = RaceLevel::Active()) roadSide = level->spec().roadSide;
  }
  return locomotive_;
}

void TrainCamRig::LateUpdate() {
  kits::Cart* loco = Locomotive();
  if (!loco) return;
  const engine::Transform* t = loco->transform();
  const float away = roadSide < 0 ? 1.0f : -1.0f;
  transform()->SetPosition(t->TransformPoint(engine::Vec3(away * 110.0f, 45.0f, 150.0f)));
  transform()->LookAt(t->TransformPoint(engine::Vec3(0.0f, 18.0f, -40.0f)));
}

}  // namespace scenes
