/*
 * Start takes the raced level from GameManager, writes the label, turns the level into a train
 * number and activates that entry of the list. It reads the level in Start because GameManager
 * settles it in Awake.
 */
#include "race/all_ai_trains.h"

#include <string>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "race/game_manager.h"
#include "race/scene_object.h"
#include "race/train_table.h"

namespace race {

AllAiTrains* AllAiTrains::_instance = nullptr;

void AllAiTrains::Describe(engine::Description<AllAiTrains>& d) {
  d.Static("_instance", &AllAiTrains::_instance);
  d.Field("allAiTrains", &AllAiTrains::allAiTrains);
  d.Field("currentAiTrainNum", &AllAiTrains::currentAiTrainNum);
  d.Field("currentTrain", &AllAiTrains::currentTrain);
}

void AllAiTrains::Start() {
  const int level = GameManager::RacedLevel();
  if (GameManager::instance && GameManager::instance->whichLeveltext) {
    GameManager::instance->whichLeveltext->text = "Level " + std::to_string(level);
  }
  currentAiTrainNum = race::TrainNumberForLevel(level, currentAiTrainNum);
  _instance = this;

  const int count = static_cast<int>(allAiTrains.size());
  // The range tests come before the lookup: with 5 trains, number 5 is reported instead of read
  // past the end, and an empty list always ends up here.
  if (currentAiTrainNum < 0 || currentAiTrainNum >= count ||
      !race::Exists(allAiTrains[static_cast<std::size_t>(currentAiTrainNum)])) {
    engine::LogError(
        "AllAiTrains: level {} races train {}, but the scene has no such train among its {}", level,
        currentAiTrainNum, count);
    // Drops a reference the scene may have set, so nobody follows a train that was not activated.
    currentTrain = nullptr;
    return;
  }
  currentTrain = allAiTrains[static_cast<std::size_t>(currentAiTrainNum)];
  currentTrain->SetActive(true);
}

void AllAiTrains::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

}  // namespace race
