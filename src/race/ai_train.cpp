#include "race/ai_train.h"

void AiTrain::Describe(engine::Description<AiTrain>& d) {
  d.Field("trainTrigger", &AiTrain::trainTrigger);
}
