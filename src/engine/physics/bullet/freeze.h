/*
 * Both functions return a filtered copy and change nothing in place, so the result has to be
 * stored.
 */
#pragma once
// Velocities with their frozen parts taken out: position axes are world axes, rotation axes
// the body's own.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

#include "engine/physics/rigidbody_constraints.h"

namespace engine::physics_detail {

inline btVector3 FreeLinearVelocity(btVector3 v, RigidbodyConstraints k) {
  if (HasAll(k, RigidbodyConstraints::FreezePositionX)) v.setX(0);
  if (HasAll(k, RigidbodyConstraints::FreezePositionY)) v.setY(0);
  if (HasAll(k, RigidbodyConstraints::FreezePositionZ)) v.setZ(0);
  return v;
}

inline btVector3 FreeAngularVelocity(const btVector3& w, const btMatrix3x3& basis,
                                     RigidbodyConstraints k) {
  if ((k & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::None) return w;
  // The transpose inverts the basis because it is a pure rotation. With the body turned 90 degrees
  // about Z, a world spin of (1, 0, 0) is (0, -1, 0) here, so FreezeRotationY removes all of it.
  btVector3 local = basis.transpose() * w;
  if (HasAll(k, RigidbodyConstraints::FreezeRotationX)) local.setX(0);
  if (HasAll(k, RigidbodyConstraints::FreezeRotationY)) local.setY(0);
  if (HasAll(k, RigidbodyConstraints::FreezeRotationZ)) local.setZ(0);
  return basis * local;
}

}  // namespace engine::physics_detail
