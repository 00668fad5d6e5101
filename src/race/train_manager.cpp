#include "race/train_manager.h"

#include "race/ai_train_speed.h"

namespace race {

// Before the chosen train is active there is no speed control yet; the train holds itself
// still when it wakes.
void TrainManager::Start() {
  if (AiTrainSpeed::instance) AiTrainSpeed::instance->StopTrain();
}

}  // namespace race
