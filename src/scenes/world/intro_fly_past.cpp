/*
 * Flies a camera backwards along the route to the start grid, then switches its object off. Start
 * takes the route and both lines from the built level above it, and LateUpdate turns elapsed time
 * into a share of the sweep that Place applies. The path is a pure function of that share, so
 * CameraLanes can sample the same eyes the camera will pass through.
 */
#include "scenes/world/intro_fly_past.h"

#include <algorithm>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "kits/rail/track.h"
#include "scenes/world/race_level.h"
#include "scenes/world/route_frame.h"
#include "scenes/world/route_plan.h"

namespace scenes {

using engine::Vec3;

void IntroFlyPast::Describe(engine::Description<IntroFlyPast>& d) {
  d.Field("seconds", &IntroFlyPast::seconds);
  d.Op("elapsed", &IntroFlyPast::elapsed);
}

// Defined here, where RouteFrame is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
IntroFlyPast::IntroFlyPast() = default;
IntroFlyPast::~IntroFlyPast() = default;

namespace {
// Along the rails: where the sweep ends, and how far through it `share` is, eased at both ends.
struct Sweep {
  float near, d, u;
};
// With lines at 1000 and 11000, near is 940 and far 6000 (the 5000 cap beats 6000). A share of
// 0.25 eases to u = 0.156, so d is about 5209.
Sweep SweepAt(float startLine, float finishLine, float share) {
  const float near = startLine - 60.0f;
  const float far = startLine + std::min(0.6f * (finishLine - startLine), 5000.0f);
  const float u = share * share * (3.0f - 2.0f * share);
  return {near, far + (near - far) * u, u};
}
Vec3 EyeOf(const RouteFrame& frame, const Sweep& s) {
  const float side = static_cast<float>(frame.roadSide());
  return frame.Beside(s.d, side * (kRoadOffset * 0.5f + 420.0f - 280.0f * s.u)) +
         Vec3(0.0f, 230.0f - 190.0f * s.u, 0.0f);
}
}  // namespace

IntroView IntroViewAt(const RouteFrame& frame, float startLine, float finishLine, float share) {
  const Sweep s = SweepAt(startLine, finishLine, share);
  const float side = static_cast<float>(frame.roadSide());
  const Vec3 ahead = frame.Beside(std::max(s.d - 500.0f, s.near), side * kRoadOffset * 0.5f);
  const Vec3 grid = frame.Beside(s.near + 60.0f, side * kRoadOffset * 0.5f);
  // The eye ends 60 before the start line, so the view must swing round to the grid. Squaring u
  // delays that: halfway, only a quarter of the blend is done.
  return {EyeOf(frame, s), glm::mix(ahead, grid, s.u * s.u)};
}

Vec3 IntroEyeAt(const RouteFrame& frame, float startLine, float finishLine, float share) {
  return EyeOf(frame, SweepAt(startLine, finishLine, share));
}

void IntroFlyPast::Start() {
  RaceLevel* level = gameObject()->GetComponentInParent<RaceLevel>();
  if (!level || !level->built()) return;
  frame_ = std::make_unique<RouteFrame>(*level->track, level->spec().roadSide);
  startLine_ = level->startLine;
  finishLine_ = level->finishLine;
  Place(0.0f);
}

void IntroFlyPast::Place(float share) {
  const IntroView view = IntroViewAt(*frame_, startLine_, finishLine_, share);
  transform()->SetPosition(view.eye);
  transform()->LookAt(view.look);
}

void IntroFlyPast::LateUpdate() {
  if (!frame_) return;
  elapsed_ += engine::Time::deltaTime();
  // Tested before the division below, so a `seconds` of zero ends the intro instead of dividing by
  // it.
  if (elapsed_ >= seconds) {
    gameObject()->SetActive(false);
    return;
  }
  Place(std::clamp(elapsed_ / seconds, 0.0f, 1.0f));
}

}  // namespace scenes
