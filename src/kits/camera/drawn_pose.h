#pragma once
// Where the target is drawn this frame: a body is drawn between its last two physics steps,
// so a camera that follows the raw step pose would shake against what the player sees.

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace kits {

struct DrawnPose {
  engine::Vec3 position;
  engine::Vec3 forward;
};

inline DrawnPose DrawnPoseOf(const engine::Transform& target) {
  const engine::Mat4 m = engine::Physics::InterpolatedLocalToWorld(target);
  const engine::Vec3 z(m[2]);
  const float length = glm::length(z);
  return DrawnPose{engine::Vec3(m[3]), length > 1e-6f ? z / length : target.forward()};
}

}  // namespace kits
