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

IntroFlyPast::IntroFlyPast() = default;
IntroFlyPast::~IntroFlyPast() = default;

IntroView IntroViewAt(const RouteFrame& frame, float startLine, float finishLine, float share) {
  const float near = startLine - 60.0f;  // along the rails: where the sweep ends
  const float far = startLine + std::min(0.6f * (finishLine - startLine), 5000.0f);
  const float u = share * share * (3.0f - 2.0f * share);  // eased at both ends
  const float d = far + (near - far) * u;
  const float side = static_cast<float>(frame.roadSide());
  const Vec3 eye = frame.Beside(d, side * (kRoadOffset * 0.5f + 420.0f - 280.0f * u)) +
                   Vec3(0.0f, 230.0f - 190.0f * u, 0.0f);
  const Vec3 ahead = frame.Beside(std::max(d - 500.0f, near), side * kRoadOffset * 0.5f);
  const Vec3 grid = frame.Beside(near + 60.0f, side * kRoadOffset * 0.5f);
  return {eye, glm::mix(ahead, grid, u * u)};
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
  if (elapsed_ >= seconds) {
    gameObject()->SetActive(false);
    return;
  }
  Place(std::clamp(elapsed_ / seconds, 0.0f, 1.0f));
}

}  // namespace scenes
