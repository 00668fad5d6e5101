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

void IntroFlyPast::Start() {
  RaceLevel* level = gameObject()->GetComponentInParent<RaceLevel>();
  if (!level || !level->built()) return;
  frame_ = std::make_unique<RouteFrame>(*level->track, level->spec().roadSide);
  near_ = level->startLine - 60.0f;
  far_ = level->startLine + std::min(0.6f * (level->finishLine - level->startLine), 5000.0f);
  Place(0.0f);
}

void IntroFlyPast::Place(float share) {
  const float u = share * share * (3.0f - 2.0f * share);  // eased at both ends
  const float d = far_ + (near_ - far_) * u;
  const float side = static_cast<float>(frame_->roadSide());
  const Vec3 eye = frame_->Beside(d, side * (kRoadOffset * 0.5f + 420.0f - 280.0f * u)) +
                   Vec3(0.0f, 230.0f - 190.0f * u, 0.0f);
  const Vec3 ahead = frame_->Beside(std::max(d - 500.0f, near_), side * kRoadOffset * 0.5f);
  const Vec3 grid = frame_->Beside(near_ + 60.0f, side * kRoadOffset * 0.5f);
  const Vec3 look = glm::mix(ahead, grid, u * u);
  transform()->SetPosition(eye);
  transform()->LookAt(look);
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
