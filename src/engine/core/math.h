#pragma once
// Vector and rotation types of the engine: glm under the engine's own names.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat QuatIdentity() {
  return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Euler angles in degrees, applied Z, then X, then Y (the usual engine convention).
Quat QuatFromEulerDegrees(const Vec3& degrees);
Vec3 EulerDegreesFromQuat(const Quat& q);

}  // namespace engine
