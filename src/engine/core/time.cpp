/*
 * Reads and adjusts the clock held by the current engine. Values are kept as double and narrowed
 * to float on the way out; state() gives them unrounded.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
TimeState& T() {
  return Engine::Current().time();
}
}  // namespace

float Time::time() {
  // Inside a fixed step this is the fixed clock, so time and deltaTime agree there. Past 16384
  // seconds a float moves in steps of about 0.002.
  return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::deltaTime() {
  return static_cast<float>(T().inFixedStep ? T().fixedDeltaTime : T().deltaTime);
}
float Time::unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(T().unscaledDeltaTime);
}
float Time::timeScale() {
  return static_cast<float>(T().timeScale);
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so game time never runs backwards.
  T().timeScale = scale < 0.0f ? 0.0 : scale;
}
float Time::fixedDeltaTime() {
  return static_cast<float>(T().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
  // Zero or negative steps are ignored and the old one stays.
  if (seconds > 0.0f) T().fixedDeltaTime = seconds;
}
float Time::fixedTime() {
  return static_cast<float>(T().fixedTime);
}
std::uint64_t Time::frameCount() {
  return T().frameCount;
}
const TimeState& Time::state() {
  return T();
}

}  // namespace engine
