#pragma once
// The dice the scenery builders throw: the same level always gets the same trees, rocks and
// obstacles, on every machine (the standard library's distributions differ between
// implementations, so the arithmetic is our own).

#include <cstdint>

namespace engine {

class Scatter {
 public:
  explicit Scatter(std::uint64_t seed)
      : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  // Uniform in [0, 1).
  float Unit() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Below(int n) { return n > 0 ? static_cast<int>(Unit() * static_cast<float>(n)) % n : 0; }
  bool Chance(float p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

}  // namespace engine
