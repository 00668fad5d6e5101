#pragma once
// Integer arithmetic that stops at the ends of int instead of overflowing. Stored progress and
// values set through the driver can hold any int, and stepping or multiplying them must never
// wrap round (a balance turning negative) or be undefined.

#include <cstdint>
#include <limits>

namespace engine {

constexpr int SaturatedInt(std::int64_t value) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return static_cast<int>(value < kMin ? kMin : value > kMax ? kMax : value);
}

constexpr int SaturatingAdd(int a, int b) {
  return SaturatedInt(std::int64_t{a} + b);
}

constexpr int SaturatingSub(int a, int b) {
  return SaturatedInt(std::int64_t{a} - b);
}

// Both factors fit in 32 bits, so their product fits in 64.
constexpr int SaturatingMul(int a, int b) {
  return SaturatedInt(std::int64_t{a} * b);
}

}  // namespace engine
