#include "race/train_table.h"

#include <array>

namespace race {

int TrainNumberForLevel(int level, int fallback) {
  // Levels 1 to 8; every later level races train 3.
  static constexpr std::array<int, 8> kTrainOfLevel = {0, 2, 1, 1, 2, 3, 1, 2};
  if (level < 1) return fallback;
  if (level > static_cast<int>(kTrainOfLevel.size())) return 3;
  return kTrainOfLevel[static_cast<std::size_t>(level - 1)];
}

}  // namespace race
