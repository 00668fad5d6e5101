/*
 * Moves placements between hierarchy matrices, poses and Bullet frames, which hold no scale.
 * MatrixBelow chains LocalMatrix up the parents, and Decompose splits such a matrix into a pose
 * that ShapeFrame can take. BodyFrame and ObjectPose undo each other when given the same com.
 */
#include "engine/physics/bullet/poses.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/physics/bullet/convert.h"

namespace engine::physics_detail {

Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::mat4_cast(t.localRotation());
  const Vec3& s = t.localScale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(t.localPosition(), 1.0f);
  return m;
}

bool MatrixBelow(const Transform& t, const Transform& ancestor, Mat4* out) {
  Mat4 m(1.0f);
  for (const Transform* at = &t; at != &ancestor; at = at->parent()) {
    if (!at) return false;
    // Parents multiply on the left, so t's own matrix acts first.
    m = LocalMatrix(*at) * m;
  }
  *out = m;
  return true;
}

Pose Decompose(const Mat4& m) {
  Pose p;
  p.position = Vec3(m[3]);
  const Vec3 x(m[0]), y(m[1]), z(m[2]);
  p.scale = Vec3(glm::length(x), glm::length(y), glm::length(z));
  // A column of zero length has no direction, so a unit axis replaces it, avoiding a division by
  // zero.
  glm::mat3 r(p.scale.x > 0.0f ? x / p.scale.x : Vec3(1, 0, 0),
              p.scale.y > 0.0f ? y / p.scale.y : Vec3(0, 1, 0),
              p.scale.z > 0.0f ? z / p.scale.z : Vec3(0, 0, 1));
  p.rotation = glm::normalize(glm::quat_cast(r));
  return p;
}

btTransform BodyFrame(const Vec3& position, const Quat& rotation, const Vec3& com) {
  return btTransform(ToBt(rotation), ToBt(position + rotation * com));
}

void ObjectPose(const btTransform& frame, const Vec3& com, Vec3* position, Quat* rotation) {
  *rotation = ToQuat(frame.getRotation());
  *position = ToVec3(frame.getOrigin()) - *rotation * com;
}

btTransform ShapeFrame(const Pose& pose, const Vec3& center) {
  // Unlike com above, center is scaled: unrotated, position 5, scale 2 and center 1 on an axis
  // give 7.
  return btTransform(ToBt(pose.rotation),
                     ToBt(pose.position + pose.rotation * (pose.scale * center)));
}

}  // namespace engine::physics_detail
