#pragma once
// The speedometer of the race HUD: the raced bike's speed in km/h, rewritten only when the
// whole number changes (and without allocating: the text fits the label's own storage).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace kits {
class BikeControl;
}  // namespace kits

namespace race {

class SpeedReadout : public engine::Behaviour {
  DV_BEHAVIOUR(SpeedReadout, engine::Behaviour)
 public:
  static void Describe(engine::Description<SpeedReadout>& d);

  engine::Ref<engine::Text> label;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<kits::BikeControl> bike_;
  int shown_ = -1;
};

}  // namespace race
