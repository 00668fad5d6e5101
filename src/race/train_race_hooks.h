#pragma once
// What the race adds to the rail kit, on a rival train object: when any of its carts collides
// with an object tagged "PlayerBike", the segment under the train gets target speed 0 and
// force 5000 for both drive and brake, and the train brakes hard to a standstill there.
// Other collisions change nothing.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace kits {
class Cart;
}  // namespace kits

namespace race {

class TrainRaceHooks : public engine::Behaviour {
  DV_BEHAVIOUR(TrainRaceHooks, engine::Behaviour)
 public:
  static constexpr float kStopForce = 5000.0f;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Hooked {
    engine::Ref<kits::Cart> cart;
    const engine::GameObject* object;  // the cart's own, valid while the cart is
    int token;
  };
  std::vector<Hooked> hooked_;
};

}  // namespace race
