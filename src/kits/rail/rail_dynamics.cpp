#include "kits/rail/rail_dynamics.h"

#include <algorithm>
#include <cmath>

namespace kits {

float StepRailSpeed(float speed, float mass, const RailForces& f, float gravity, float dt) {
  if (dt <= 0.0f) return speed;
  mass = std::max(mass, 1e-3f);
  float v = speed - gravity * f.slopeSine * dt;
  // Rolling resistance is friction: it stops a train but never starts one moving backwards,
  // and holds a train at rest on a grade gentler than itself.
  const float roll = std::max(f.rollingResistance, 0.0f) * gravity * dt;
  if (std::abs(speed) < 1e-4f && std::abs(v - speed) <= roll) {
    v = speed;
  } else {
    const float mag = std::max(std::abs(v) - roll, 0.0f);
    v = std::copysign(mag, v);
  }
  if (f.driveMaxForce > 0.0f && v < f.driveTargetSpeed) {
    v = std::min(v + f.driveMaxForce / mass * dt, f.driveTargetSpeed);
  }
  if (f.brakeMaxForce > 0.0f && std::abs(v) > f.brakeTargetSpeed) {
    const float target = std::max(f.brakeTargetSpeed, 0.0f);
    const float mag = std::max(std::abs(v) - f.brakeMaxForce / mass * dt, target);
    v = std::copysign(mag, v);
  }
  return v;
}

}  // namespace kits
