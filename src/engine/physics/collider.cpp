/*
 * Keeps the settings common to the collider kinds and ties each collider to a physics world.
 * Enabling registers it; disabling or destroying it takes it out again through the world pointer
 * in its state. Changes to the trigger flag, centre or size set a dirty mark that the world acts
 * on later, while friction and bounciness are just stored.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <string>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/state.h"
#include "engine/physics/bullet/world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::ColliderState;
using physics_detail::PhysicsWorld;

namespace {
std::string PathOf(const Collider& c) {
  return c.gameObject() ? c.gameObject()->Path() : std::string("?");
}
}  // namespace

Collider::Collider(Kind kind) : kind_(kind), state_(std::make_unique<ColliderState>(*this)) {}

Collider::~Collider() {
  // The world holds raw pointers to its colliders, so one destroyed while registered must leave
  // first.
  if (state_->world) state_->world->RemoveCollider(*this);
}

void Collider::Describe(Description<Collider>& d) {
  d.Property(
      "isTrigger", [](Collider* c) { return c->isTrigger(); },
      [](Collider* c, bool v) { c->SetIsTrigger(v); });
  d.Property(
      "center", [](Collider* c) { return c->center(); },
      [](Collider* c, Vec3 v) { c->SetCenter(v); });
  d.Property(
      "friction", [](Collider* c) { return c->friction(); },
      [](Collider* c, float v) { c->SetFriction(v); });
  d.Property(
      "bounciness", [](Collider* c) { return c->bounciness(); },
      [](Collider* c, float v) { c->SetBounciness(v); });
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current("Collider")) w->AddCollider(*this);
}

void Collider::OnDisable() {
  // Uses the world it joined, not the current engine's, which may differ or be gone by now.
  if (state_->world) state_->world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  state_->shapeDirty = true;
  if (state_->world) state_->world->MarkDirty();
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    LogWarning("Collider on {}: centre is not finite; ignored", PathOf(*this));
    return;
  }
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  if (!(friction >= 0.0f) || !std::isfinite(friction)) {
    LogWarning("Collider on {}: friction {} is not 0 or more; it stays {}", PathOf(*this), friction,
               friction_);
    return;
  }
  friction_ = friction;
}

void Collider::SetBounciness(float bounciness) {
  // NaN fails both comparisons and infinity the upper one, so no isfinite test is needed.
  if (!(bounciness >= 0.0f && bounciness <= 1.0f)) {
    LogWarning("Collider on {}: bounciness {} is not between 0 and 1; it stays {}", PathOf(*this),
               bounciness, bounciness_);
    return;
  }
  bounciness_ = bounciness;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!state_->world) return nullptr;
  // The body link is worked out by the world's build, so pending changes go in first; otherwise
  // the answer could date from before them.
  state_->world->EnsureBuilt();
  return state_->body ? state_->body->owner : nullptr;
}

}  // namespace engine
