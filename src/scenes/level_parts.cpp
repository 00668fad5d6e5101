/*
 * Tells whether a run of steps along the route overlaps a river, by comparing distances from the
 * start.
 */
#include "scenes/level_parts.h"

namespace scenes {

bool OverRiver(const std::vector<Span>& rivers, const LineRun& run, float step) {
  const float from = static_cast<float>(run.first) * step;
  const float to = static_cast<float>(run.last) * step;
  for (const Span& r : rivers) {
    // Merely touching is no overlap: at step 10, steps 3 to 5 cover 30 to 50 and miss a river from
    // 50.
    if (to > r.from && from < r.to) return true;
  }
  return false;
}

}  // namespace scenes
