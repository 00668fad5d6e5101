#pragma once
// Poses from the transform hierarchy, as the world compares and hands them to Bullet.

#include <LinearMath/btTransform.h>

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace engine::physics_detail {

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
};

// The transform's own placement in its parent.
Mat4 LocalMatrix(const Transform& t);
// The placement of `t` in the space of its ancestor `ancestor` (the product of the local
// matrices in between), or false when `ancestor` is not above `t`. Identity for t itself.
bool MatrixBelow(const Transform& t, const Transform& ancestor, Mat4* out);
// Position, rotation and (absolute) scale of an affine matrix without shear.
Pose Decompose(const Mat4& m);

// A body's Bullet frame sits at its centre of mass; the object's origin is `com` from it.
btTransform BodyFrame(const Vec3& position, const Quat& rotation, const Vec3& com);
void ObjectPose(const btTransform& frame, const Vec3& com, Vec3* position, Quat* rotation);

// The Bullet pose of a shape of `center` on an object placed at `pose`.
btTransform ShapeFrame(const Pose& pose, const Vec3& center);

}  // namespace engine::physics_detail
