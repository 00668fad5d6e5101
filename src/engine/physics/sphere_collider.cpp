/*
 * Exposes the ball's radius to described data and guards changes to it, so that a property write
 * goes through the same SetRadius check as a call from code.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void SphereCollider::Describe(Description<SphereCollider>& d) {
  d.Property(
      "radius", [](SphereCollider* c) { return c->radius(); },
      [](SphereCollider* c, float v) { c->SetRadius(v); });
}

void SphereCollider::SetRadius(float radius) {
  // Written as a negated comparison so that not-a-number is refused along with zero and negatives.
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    LogWarning("SphereCollider on {}: radius {} is not above 0; it stays {}",
               gameObject() ? gameObject()->Path() : "?", radius, radius_);
    return;
  }
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

}  // namespace engine
