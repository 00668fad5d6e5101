/*
 * Narrows a 64-bit count to int by clamping, never wrapping: 2147483650 comes back as 2147483647
 * with a warning in the log, while a value within range passes silently.
 */
#include "progress/stored_number.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"

namespace progress {

int SaturatedStoredNumber(std::int64_t value, std::string_view what) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  if (value > kMax || value < kMin) {
    const std::int64_t kept = std::clamp(value, kMin, kMax);
    engine::LogWarning("{}: {} is beyond what the store holds; kept at {}", what, value, kept);
    return static_cast<int>(kept);
  }
  return static_cast<int>(value);
}

}  // namespace progress
