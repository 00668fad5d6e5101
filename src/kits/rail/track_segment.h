#pragma once
// One piece of rail: a straight or an arc, with a slope, and the drive and brake that act on a
// train whose locomotive runs on it.
//
// Geometry is in the segment's own frame: it starts at the object's origin heading along +Z
// and, for an arc, bends about +Y; a positive angle turns right (towards +X). The slope is a
// grade (rise over horizontal run), so a slope of 0.05 climbs 5 units per 100.
//
// Drive: a train slower than driveTargetSpeed is pushed forward with at most driveMaxForce.
// Brake: a train faster than brakeTargetSpeed is slowed with at most brakeMaxForce.
// Both at zero leave the train to coast. Values may be changed at any time and act at the next
// physics step.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace kits {

// A place on the rails: where, which way along the track, and which way is up.
struct TrackPose {
  engine::Vec3 position{0.0f};
  engine::Vec3 forward{0.0f, 0.0f, 1.0f};
  engine::Vec3 up{0.0f, 1.0f, 0.0f};
  engine::Quat Rotation() const;
};

class TrackSegment : public engine::Behaviour {
  DV_BEHAVIOUR(TrackSegment, engine::Behaviour)
 public:
  static void Describe(engine::Description<TrackSegment>& d);

  // Shape. radius 0 (or angle 0) is a straight of `length`; otherwise an arc of `radius` through
  // `angle` degrees, whose length follows from them.
  float length = 1000.0f;
  float radius = 0.0f;
  float angle = 0.0f;
  float slope = 0.0f;

  float driveTargetSpeed = 0.0f;
  float driveMaxForce = 0.0f;
  float brakeTargetSpeed = 0.0f;
  float brakeMaxForce = 0.0f;

  bool IsArc() const;
  // Length along the rails, slope included.
  float TrackLength() const;
  // The pose `s` units along the segment (clamped to its ends), in its own frame.
  TrackPose LocalPoseAt(float s) const;
  // The same in world space, from the segment object's placement.
  TrackPose PoseAt(float s) const;
  // Grade as the sine of the climb angle: the share of gravity that pulls along the rails.
  float SlopeSine() const;

  void SetDrive(float targetSpeed, float maxForce);
  void SetBrake(float targetSpeed, float maxForce);
};

}  // namespace kits
