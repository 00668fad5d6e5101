/*
 * Checks percentiles of frame times, both from a whole list through Summarise and from the bounded
 * history that Add fills.
 */
#include <gtest/gtest.h>

#include "app/window_frame_times.h"

namespace {

TEST(FrameTimes, NearestRankPercentilesAreFramesThatHappened) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
  struct Case {
    std::vector<double> times;
    double median, p95;
  };
  // Nearest rank takes the sorted value at ceil(p * n): for {10, 30} the median is rank 1, so 10
  // and not the average 20.
  const Case cases[] = {
      {hundred, 50, 95},
      {{16.0}, 16, 16},
      {{10, 30}, 10, 30},
      {{5, 5, 40, 5}, 5, 40},  // one long frame shows in the 95th percentile only
      {{}, 0, 0},
  };
  for (const Case& k : cases) {
    const app::FrameTimes::Summary s = app::FrameTimes::Summarise(k.times);
    EXPECT_DOUBLE_EQ(s.median, k.median);
    EXPECT_DOUBLE_EQ(s.p95, k.p95);
  }
}

TEST(FrameTimes, KeepsOnlyTheRecentFrames) {
  app::FrameTimes times;
  for (std::size_t i = 0; i < app::FrameTimes::kKept; ++i) times.Add(100.0);
  // A second full round must push out each 100; the top percentile would show even one left.
  for (std::size_t i = 0; i < app::FrameTimes::kKept; ++i) times.Add(10.0);
  EXPECT_DOUBLE_EQ(times.Median(), 10.0);
  EXPECT_DOUBLE_EQ(times.Percentile(1.0), 10.0);
}

}  // namespace
