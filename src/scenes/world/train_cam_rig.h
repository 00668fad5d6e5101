#pragma once
// The small train view in the corner: follows the locomotive of the train being raced, from
// beside and above it on the side away from the road.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace kits {
class Cart;
}  // namespace kits

namespace scenes {

// Where the train view's camera stands and looks for a locomotive at `at`, turned `rotation`.
struct TrainCamView {
  engine::Vec3 eye;
  engine::Vec3 look;
};
TrainCamView TrainCamViewAt(const engine::Vec3& at, const engine::Quat& rotation, int roadSide);

class TrainCamRig : public engine::Behaviour {
  DV_BEHAVIOUR(TrainCamRig, engine::Behaviour)
 public:
  static void Describe(engine::Description<TrainCamRig>& d);

  // +1 when the road runs right of the railway; the view looks from the other side.
  int roadSide = 1;

  void LateUpdate() override;

 private:
  kits::Cart* Locomotive();
  engine::Ref<kits::Cart> locomotive_;
  engine::Ref<const engine::GameObject> train_;
};

}  // namespace scenes
