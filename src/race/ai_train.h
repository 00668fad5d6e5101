#pragma once
// Marks a rival train object and names its finish marker, the object "trainTrigger" that the
// finish triggers recognise and the finish shot follows.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace race {

class AiTrain : public engine::Behaviour {
  DV_BEHAVIOUR(AiTrain, engine::Behaviour)
 public:
  static void Describe(engine::Description<AiTrain>& d);

  engine::Ref<engine::GameObject> trainTrigger;
};

}  // namespace race
