/*
 * Each LateUpdate eases the camera towards DesiredPosition and then aims it from where it actually
 * ended up. Placement and aim both read the target's drawn pose, and FlatForward keeps the last
 * usable ground heading in lastForward_ for moments when the target has none. FlatForward and
 * LookAtTarget dereference the target unchecked, so their callers test it first.
 */
#include "kits/camera/camera_follow.h"

#include <cmath>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "kits/camera/drawn_pose.h"

namespace kits {

using engine::Vec3;

void CameraFollow::Describe(engine::Description<CameraFollow>& d) {
  d.Field("target", &CameraFollow::target);
  d.Field("height", &CameraFollow::height);
  d.Field("distance", &CameraFollow::distance);
  d.Field("scale", &CameraFollow::scale);
  d.Field("damping", &CameraFollow::damping);
  d.Op("SnapToTarget", &CameraFollow::SnapToTarget);
}

Vec3 CameraFollow::FlatForward() const {
  Vec3 f = DrawnPoseOf(*target).forward;
  f.y = 0.0f;
  // A target pointing straight up or down keeps the last heading it had.
  if (glm::length(f) > 1e-4f) lastForward_ = glm::normalize(f);
  return lastForward_;
}

Vec3 CameraFollow::DesiredPosition() const {
  if (!target) return transform()->position();
  return DrawnPoseOf(*target).position - FlatForward() * (distance * scale) +
         Vec3(0.0f, height * scale, 0.0f);
}

void CameraFollow::LookAtTarget() {
  const Vec3 to = DrawnPoseOf(*target).position - transform()->position();
  // Straight above the target there is no heading to look along: keep facing its way.
  if (glm::length(Vec3(to.x, 0.0f, to.z)) < 1e-4f) {
    if (glm::length(to) > 1e-4f) transform()->LookAt(DrawnPoseOf(*target).position, FlatForward());
    return;
  }
  transform()->LookAt(DrawnPoseOf(*target).position);
}

void CameraFollow::SnapToTarget() {
  if (!target) return;
  transform()->SetPosition(DesiredPosition());
  LookAtTarget();
}

void CameraFollow::LateUpdate() {
  if (!target) return;
  const Vec3 desired = DesiredPosition();
  const float dt = engine::Time::deltaTime();
  // For a still target this exponential easing closes the same share of the gap per second at
  // different frame rates: with damping 4 and a 0.02 s frame, t is 1 - e^-0.08, about 0.077.
  const float t = damping <= 0.0f ? 1.0f : 1.0f - std::exp(-damping * dt);
  transform()->SetPosition(glm::mix(transform()->position(), desired, t));
  LookAtTarget();
}

}  // namespace kits
