#pragma once
// Recent frame times, for the F3 overlay and the --bench-frames summary.

#include <cstddef>
#include <deque>
#include <vector>

namespace app {

class FrameTimes {
 public:
  static constexpr std::size_t kKept = 120;  // two seconds at 60 Hz

  void Add(double milliseconds);
  double Median() const { return Summarise(Recent()).median; }
  double Percentile(double fraction) const;

  struct Summary {
    double median = 0.0;
    double p95 = 0.0;
  };
  // Nearest-rank percentiles, so every figure is a frame that really happened.
  static Summary Summarise(std::vector<double> milliseconds);
  static double NearestRank(std::vector<double> sorted, double fraction);

 private:
  std::vector<double> Recent() const { return {times_.begin(), times_.end()}; }
  std::deque<double> times_;
};

}  // namespace app
