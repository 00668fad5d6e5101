/*
 * Two easings run in sequence each frame: heading_ turns towards the target's heading, then the
 * position glides towards a point worked out from that eased heading. SnapToTarget skips both and
 * sets placed_, which OnEnable clears, so the first LateUpdate with a target after enabling jumps
 * into place. The other helpers dereference the target unchecked; SnapToTarget and LateUpdate test
 * it for them.
 */
#include "kits/camera/chase_camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/description.h"
#include "engine/core/time.h"
#include "kits/camera/drawn_pose.h"

namespace kits {

using engine::Vec3;

void ChaseCamera::Describe(engine::Description<ChaseCamera>& d) {
  d.Field("target", &ChaseCamera::target);
  d.Field("distance", &ChaseCamera::distance);
  d.Field("height", &ChaseCamera::height);
  d.Field("lookHeight", &ChaseCamera::lookHeight);
  d.Field("headingDamping", &ChaseCamera::headingDamping);
  d.Field("positionDamping", &ChaseCamera::positionDamping);
  d.Op("SnapToTarget", &ChaseCamera::SnapToTarget);
}

float ChaseCamera::TargetHeading() const {
  const Vec3 f = DrawnPoseOf(*target).forward;
  // With almost no ground heading, returning heading_ makes the turn in LateUpdate zero, so the
  // camera keeps its side of the target.
  if (f.x * f.x + f.z * f.z < 1e-8f) return heading_;
  return std::atan2(f.x, f.z);
}

Vec3 ChaseCamera::DesiredPosition() const {
  const Vec3 back(-std::sin(heading_), 0.0f, -std::cos(heading_));
  return DrawnPoseOf(*target).position + back * distance + Vec3(0.0f, height, 0.0f);
}

void ChaseCamera::LookAtTarget() {
  transform()->LookAt(DrawnPoseOf(*target).position + Vec3(0.0f, lookHeight, 0.0f));
}

void ChaseCamera::SnapToTarget() {
  if (!target) return;
  heading_ = TargetHeading();
  transform()->SetPosition(DesiredPosition());
  LookAtTarget();
  placed_ = true;
}

// Switched on at the start of the race, the camera begins behind the bike rather than
// sweeping in from wherever the intro left it.
void ChaseCamera::OnEnable() {
  placed_ = false;
}

void ChaseCamera::LateUpdate() {
  if (!target) return;
  if (!placed_) {
    SnapToTarget();
    return;
  }
  const float dt = engine::Time::deltaTime();
  constexpr float kPi = std::numbers::pi_v<float>;
  float turn = TargetHeading() - heading_;
  // From a heading of 170 degrees to a target at -170 the raw difference is -340; the remainder is
  // 20, which saves almost a full circle.
  turn = std::remainder(turn, 2.0f * kPi);  // the short way round
  heading_ += turn * (headingDamping <= 0.0f ? 1.0f : 1.0f - std::exp(-headingDamping * dt));
  const float t = positionDamping <= 0.0f ? 1.0f : 1.0f - std::exp(-positionDamping * dt);
  transform()->SetPosition(glm::mix(transform()->position(), DesiredPosition(), t));
  LookAtTarget();
}

}  // namespace kits
