/*
 * Exposes the box's size as a property whose setter goes through SetSize, so both ways of changing
 * it get the same checks.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void BoxCollider::Describe(Description<BoxCollider>& d) {
  d.Property(
      "size", [](BoxCollider* c) { return c->size(); },
      [](BoxCollider* c, Vec3 v) { c->SetSize(v); });
}

void BoxCollider::SetSize(const Vec3& size) {
  // NaN fails >=, and an infinite side makes the sum infinite, so one isfinite call covers all
  // three.
  if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f) ||
      !std::isfinite(size.x + size.y + size.z)) {
    LogWarning("BoxCollider on {}: size ({}, {}, {}) has a negative or non-finite side; ignored",
               gameObject() ? gameObject()->Path() : "?", size.x, size.y, size.z);
    return;
  }
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

}  // namespace engine
