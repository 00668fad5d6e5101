/*
 * Converts Euler angles in degrees to quaternions and back, reading angles out from 0 up to but
 * not including 360.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat QuatFromEulerDegrees(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerDegreesFromQuat(const Quat& q) {
  // Inverse of Y * X * Z: read the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // This element is -sin x; rounding can push it just past 1, where asin gives NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90 degrees y and z turn about the same axis, so y takes the whole turn: (90,
    // 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0.0f) deg[i] += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360.
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

}  // namespace engine
