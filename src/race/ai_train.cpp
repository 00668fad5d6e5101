#include "race/ai_train.h"

#include "engine/core/description.h"

void AiTrain::Describe(engine::Description<AiTrain>& d) {
  d.Field("trainTrigger", &AiTrain::trainTrigger);
}
