/*
 * Registers the finish marker reference so scene data can set it.
 */
#include "race/ai_train.h"

#include "engine/core/description.h"

namespace race {

void AiTrain::Describe(engine::Description<AiTrain>& d) {
  d.Field("trainTrigger", &AiTrain::trainTrigger);
}

}  // namespace race
