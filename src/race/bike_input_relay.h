#pragma once
// The on-screen driving controls are bound to this, on the controls layer; it hands each
// press and release to the raced bike (the active one, found when the race starts), through
// the bike's own input operations, which its input-enabled flag gates.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace kits {
class BikeControl;
}  // namespace kits

namespace race {

class BikeInputRelay : public engine::Behaviour {
  DV_BEHAVIOUR(BikeInputRelay, engine::Behaviour)
 public:
  static void Describe(engine::Description<BikeInputRelay>& d);

  engine::Ref<kits::BikeControl> bike;

  void AccelerateForward(float amount);
  void AccelerateBackward(float amount);
  void Steer(float amount);
  void HandBrake(bool on);
  void Boost(bool on);

  void Start() override;
  void OnDisable() override;

 private:
  kits::BikeControl* Bike();
};

}  // namespace race
