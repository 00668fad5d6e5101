/*
 * Plain arithmetic without state: the label chains the percentage scaling and the rounding, while
 * the bar uses a scale of its own.
 */
#include "frontend/loading/loading_progress.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace frontend {

namespace {
constexpr float kBarScale = 1.15f;
constexpr float kLabelScale = 1.115f;
}  // namespace

float LoadingBarFill(float p) {
  return std::clamp(p * kBarScale, 0.0f, 1.0f);
}

float LoadingPercentValue(float p) {
  return static_cast<float>(static_cast<double>(p) * 100.0 * static_cast<double>(kLabelScale));
}

long long RoundHalfToEven(float v) {
  const double down = std::floor(static_cast<double>(v));
  const double rest = static_cast<double>(v) - down;
  double rounded = down;
  // Works below zero too: -2.5 floors to -3 with rest 0.5, and -3 is odd, so the result is -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) rounded += 1.0;
  return static_cast<long long>(rounded);
}

std::string LoadingLabel(float p) {
  return fmt::format("{}%", RoundHalfToEven(LoadingPercentValue(p)));
}

}  // namespace frontend
