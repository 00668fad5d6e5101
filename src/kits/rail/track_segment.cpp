/*
 * Turns a distance along a sloped straight or arc into a pose. The distance is first reduced to
 * its horizontal run, from which position and heading follow in the segment's frame, and PoseAt
 * then carries them into world space. Nothing is cached, so a changed field counts from the next
 * call.
 */
#include "kits/rail/track_segment.h"

#include <algorithm>
#include <cmath>

#include "engine/core/description.h"
#include "engine/core/transform.h"

namespace kits {

using engine::Vec3;

engine::Quat TrackPose::Rotation() const {
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // When forward is parallel to up the cross product vanishes and normalising it would divide by
  // zero, so +X stands in.
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  // Up is rebuilt at right angles to forward, because LocalPoseAt leaves it at plain +Y even on a
  // slope.
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

void TrackSegment::Describe(engine::Description<TrackSegment>& d) {
  d.Field("length", &TrackSegment::length);
  d.Field("radius", &TrackSegment::radius);
  d.Field("angle", &TrackSegment::angle);
  d.Field("slope", &TrackSegment::slope);
  d.Field("driveTargetSpeed", &TrackSegment::driveTargetSpeed);
  d.Field("driveMaxForce", &TrackSegment::driveMaxForce);
  d.Field("brakeTargetSpeed", &TrackSegment::brakeTargetSpeed);
  d.Field("brakeMaxForce", &TrackSegment::brakeMaxForce);
  d.Op("SetDrive", &TrackSegment::SetDrive);
  d.Op("SetBrake", &TrackSegment::SetBrake);
  d.Op("TrackLength", &TrackSegment::TrackLength);
}

bool TrackSegment::IsArc() const {
  return radius > 0.0f && angle != 0.0f;
}

float TrackSegment::TrackLength() const {
  // A negative length counts as zero, which keeps the upper bound of LocalPoseAt's clamp from
  // dropping below 0.
  const float run = IsArc() ? radius * glm::radians(std::abs(angle)) : std::max(length, 0.0f);
  // A run of 100 at slope 0.75 gives 100 × 1.25 = 125 units of rail.
  return run * std::sqrt(1.0f + slope * slope);
}

float TrackSegment::SlopeSine() const {
  return slope / std::sqrt(1.0f + slope * slope);
}

TrackPose TrackSegment::LocalPoseAt(float s) const {
  const float total = TrackLength();
  s = std::clamp(s, 0.0f, total);
  const float run = s / std::sqrt(1.0f + slope * slope);  // horizontal distance covered
  TrackPose pose;
  if (!IsArc()) {
    pose.position = Vec3(0.0f, slope * run, run);
    pose.forward = glm::normalize(Vec3(0.0f, slope, 1.0f));
    return pose;
  }
  const float side = angle > 0.0f ? 1.0f : -1.0f;
  // With radius 100, a run of 157.08 gives a quarter turn, ending at x = 100, z = 100 for a
  // positive angle.
  const float theta = run / radius;
  pose.position =
      Vec3(side * radius * (1.0f - std::cos(theta)), slope * run, radius * std::sin(theta));
  pose.forward = glm::normalize(Vec3(side * std::sin(theta), slope, std::cos(theta)));
  return pose;
}

TrackPose TrackSegment::PoseAt(float s) const {
  const TrackPose local = LocalPoseAt(s);
  // Placement only: a segment object scaled to show its rails keeps its geometry.
  const engine::Transform& t = *transform();
  const engine::Quat q = t.rotation();
  TrackPose world;
  world.position = t.position() + q * local.position;
  world.forward = glm::normalize(q * local.forward);
  world.up = glm::normalize(q * local.up);
  return world;
}

void TrackSegment::SetDrive(float targetSpeed, float maxForce) {
  driveTargetSpeed = targetSpeed;
  driveMaxForce = maxForce;
}

void TrackSegment::SetBrake(float targetSpeed, float maxForce) {
  brakeTargetSpeed = targetSpeed;
  brakeMaxForce = maxForce;
}

}  // namespace kits
