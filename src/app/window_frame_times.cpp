/*
 * Keeps the latest frame times in a queue that drops the oldest, and works out percentiles from
 * sorted copies.
 */
#include "app/window_frame_times.h"

#include <algorithm>
#include <cmath>

namespace app {

void FrameTimes::Add(double milliseconds) {
  times_.push_back(milliseconds);
  while (times_.size() > kKept) times_.pop_front();
}

// Takes values in any order, since it sorts its own copy. For 10 values, 0.95 gives rank 10 and
// index 9; a fraction of 0 gives the smallest.
double FrameTimes::NearestRank(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double rank =
      std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

double FrameTimes::Percentile(double fraction) const {
  return NearestRank(Recent(), fraction);
}

FrameTimes::Summary FrameTimes::Summarise(std::vector<double> milliseconds) {
  Summary s;
  s.median = NearestRank(milliseconds, 0.5);
  s.p95 = NearestRank(std::move(milliseconds), 0.95);
  return s;
}

}  // namespace app
