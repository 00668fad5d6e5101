/*
 * Counts consecutive short frame intervals and latches the loop's own pacing on; one longer frame
 * restarts the count.
 */
#include "app/window_pacing.h"

namespace app {

bool SwapPacing::Note(double intervalMs, double refreshMs) {
  if (paced_) return false;
  const double period = refreshMs > 0.0 ? refreshMs : 1000.0 / 60.0;
  quickInARow_ = intervalMs < period / 2.0 ? quickInARow_ + 1 : 0;
  if (quickInARow_ < kQuickFramesToTell) return false;
  paced_ = true;
  return true;
}

}  // namespace app
