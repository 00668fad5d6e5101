/*
 * Holds the size and axis of a capsule and guards changes to them. Describe routes named
 * properties through the same setters as game code, so both meet the same checks. A refused value
 * is logged and the old one kept, an equal one is ignored, and a real change ends in ShapeChanged,
 * which asks for a rebuild.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void CapsuleCollider::Describe(Description<CapsuleCollider>& d) {
  d.Property(
      "radius", [](CapsuleCollider* c) { return c->radius(); },
      [](CapsuleCollider* c, float v) { c->SetRadius(v); });
  d.Property(
      "height", [](CapsuleCollider* c) { return c->height(); },
      [](CapsuleCollider* c, float v) { c->SetHeight(v); });
  d.Property(
      "direction", [](CapsuleCollider* c) { return c->direction(); },
      [](CapsuleCollider* c, int v) { c->SetDirection(v); });
}

void CapsuleCollider::SetRadius(float radius) {
  // Written as a negated test so that NaN, which fails the comparison, is refused too; isfinite
  // then stops infinity.
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    LogWarning("CapsuleCollider on {}: radius {} is not above 0; it stays {}",
               gameObject() ? gameObject()->Path() : "?", radius, radius_);
    return;
  }
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  // Unlike the radius, 0 is accepted here.
  if (!(height >= 0.0f) || !std::isfinite(height)) {
    LogWarning("CapsuleCollider on {}: height {} is negative; it stays {}",
               gameObject() ? gameObject()->Path() : "?", height, height_);
    return;
  }
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    LogWarning("CapsuleCollider on {}: direction {} is not 0, 1 or 2; it stays {}",
               gameObject() ? gameObject()->Path() : "?", axis, direction_);
    return;
  }
  if (direction_ == axis) return;
  direction_ = axis;
  ShapeChanged();
}

}  // namespace engine
