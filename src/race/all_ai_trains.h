#pragma once
// Picks the rival train of the level and writes the level label. The trains of the scene are
// all inactive at first; the chosen one is activated when this first runs.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace race {

class AllAiTrains : public engine::Behaviour {
  DV_BEHAVIOUR(AllAiTrains, engine::Behaviour)
 public:
  static void Describe(engine::Description<AllAiTrains>& d);

  static AllAiTrains* _instance;

  // Position in the list = train number.
  std::vector<engine::Ref<engine::GameObject>> allAiTrains;
  // The scene's choice; it stands only when no level is raced.
  int currentAiTrainNum = 0;
  engine::Ref<engine::GameObject> currentTrain;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace race
