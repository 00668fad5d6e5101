#pragma once
// A trigger volume on the track. A finish trigger reports the first racer whose finish marker
// enters it ("trainTrigger" or "bikeTrigger") to the race controller and then removes itself,
// so the racer arriving second is not reported by it. Both markers entering in the same
// physics step are both reported: the trigger goes only at the end of the frame.

#include "engine/core/behaviour.h"

namespace race {

class TriggerObjects : public engine::Behaviour {
  DV_BEHAVIOUR(TriggerObjects, engine::Behaviour)
 public:
  static void Describe(engine::Description<TriggerObjects>& d);

  enum objectType { finishTrigger = 0, finishBikeTrigger = 1, savepoint = 2 };
  friend constexpr auto DescribeEnum(objectType) {
    return std::to_array<engine::EnumName<objectType>>({{"finishTrigger", finishTrigger},
                                                        {"finishBikeTrigger", finishBikeTrigger},
                                                        {"savepoint", savepoint}});
  }
  objectType typeOfObject = finishTrigger;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
