#pragma once
// The engine's clock. Game time advances by the unscaled frame time × timeScale, so everything
// that runs in game time (invokes, routine waits, tweens, physics) stands still at timeScale 0.

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0.0;  // game seconds
  double deltaTime = 0.0;
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double timeScale = 1.0;
  double fixedTime = 0.0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;  // a long stall is not replayed as a burst of steps
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float time();
  static float deltaTime();  // the fixed step while FixedUpdate runs
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static std::uint64_t frameCount();
  // Exact clock, for schedulers that must not lose precision over long runs.
  static const TimeState& state();
};

}  // namespace engine
