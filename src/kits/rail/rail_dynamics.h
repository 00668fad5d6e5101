#pragma once
// One physics step of a train along its rails, as a pure function so that the drive and brake
// rules live in one place.

namespace kits {

struct RailForces {
  float driveTargetSpeed = 0.0f;
  float driveMaxForce = 0.0f;
  float brakeTargetSpeed = 0.0f;
  float brakeMaxForce = 0.0f;
  float slopeSine = 0.0f;          // positive: climbing in the direction of travel
  float rollingResistance = 0.0f;  // share of the train's weight that opposes motion
};

// The speed after `dt` seconds for a train of `mass` moving at `speed` (negative: backwards).
// Gravity along the slope and rolling resistance act first; then the drive pushes a train
// slower than its target forward and the brake slows a train faster than its target, each with
// at most its force and never past its target within the step.
float StepRailSpeed(float speed, float mass, const RailForces& forces, float gravity, float dt);

}  // namespace kits
