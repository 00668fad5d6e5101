#pragma once
// Which rival train each level races against.

namespace race {

// The train number of `level`, or `fallback` (the scene's choice) for a level below 1.
int TrainNumberForLevel(int level, int fallback);

}  // namespace race
