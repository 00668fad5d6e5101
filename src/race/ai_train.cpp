#include "race/ai_train.h"

namespace race {

void AiTrain::Describe(engine::Description<AiTrain>& d) {
  d.Field("trainTrigger", &AiTrain::trainTrigger);
}

}  // namespace race
