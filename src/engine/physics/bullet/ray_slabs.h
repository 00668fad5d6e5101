#pragma once
// What Bullet works out once per ray for its box tests (btRayAabb2), in its own way: the
// direction's inverse (a huge number where it is zero), its signs, and the ray's length along
// it. Our passes that stand in for Bullet's must set a ray up exactly so.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

struct RaySlabs {
  btVector3 inverse;
  unsigned int signs[3];
  btScalar lambdaMax;
};

// For a ray no shorter than SIMD_EPSILON (callers leave shorter ones to Bullet).
inline RaySlabs SlabsOf(const btVector3& from, const btVector3& to) {
  btVector3 rayDir = to - from;
  rayDir.normalize();
  RaySlabs s{};
  for (int i = 0; i < 3; ++i) {
    s.inverse[i] =
        rayDir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDir[i];
    s.signs[i] = s.inverse[i] < 0.0;
  }
  s.lambdaMax = rayDir.dot(to - from);
  return s;
}

}  // namespace engine::physics_detail
