/*
 * Implements the body component on top of a Bullet rigid body that lives in its state from
 * construction on. Settings are checked, stored and passed on in one of three ways: applied to the
 * built body at once, left as a mark for the next rebuild, or kept in the state for later use.
 * Velocities and forces go to the Bullet body directly, with frozen axes filtered where a velocity
 * is written. Poses are read from Bullet while the body is in the world and from the transform
 * otherwise.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/freeze.h"
#include "engine/physics/bullet/poses.h"
#include "engine/physics/bullet/state.h"
#include "engine/physics/bullet/world.h"

namespace engine {

using physics_detail::BodyState;
using physics_detail::FreeAngularVelocity;
using physics_detail::FreeLinearVelocity;
using physics_detail::PhysicsWorld;
using physics_detail::ToBt;
using physics_detail::ToVec3;

namespace physics_detail {
// The Bullet body starts with mass 1, unit inertia, no motion state and the empty shape, so
// velocities can be set and read before the world builds it.
BodyState::BodyState(Rigidbody& b)
    : owner(&b),
      rb(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &empty, btVector3(1, 1, 1))) {}
}  // namespace physics_detail

namespace {
bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string PathOf(const Rigidbody& b) {
  return b.gameObject() ? b.gameObject()->Path() : std::string("?");
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>(*this)) {}

Rigidbody::~Rigidbody() {
  // The world keeps raw pointers to its bodies, so this one must leave before its memory goes.
  if (state_->world) state_->world->RemoveBody(*this);
}

void Rigidbody::Describe(Description<Rigidbody>& d) {
  d.Property(
      "mass", [](Rigidbody* b) { return b->mass(); }, [](Rigidbody* b, float v) { b->SetMass(v); });
  d.Property(
      "drag", [](Rigidbody* b) { return b->drag(); }, [](Rigidbody* b, float v) { b->SetDrag(v); });
  d.Property(
      "angularDrag", [](Rigidbody* b) { return b->angularDrag(); },
      [](Rigidbody* b, float v) { b->SetAngularDrag(v); });
  d.Property(
      "useGravity", [](Rigidbody* b) { return b->useGravity(); },
      [](Rigidbody* b, bool v) { b->SetUseGravity(v); });
  d.Property(
      "isKinematic", [](Rigidbody* b) { return b->isKinematic(); },
      [](Rigidbody* b, bool v) { b->SetIsKinematic(v); });
  d.Property(
      "constraints", [](Rigidbody* b) { return b->constraints(); },
      [](Rigidbody* b, RigidbodyConstraints v) { b->SetConstraints(v); });
  d.Property(
      "velocity", [](Rigidbody* b) { return b->velocity(); },
      [](Rigidbody* b, Vec3 v) { b->SetVelocity(v); });
  d.Property(
      "angularVelocity", [](Rigidbody* b) { return b->angularVelocity(); },
      [](Rigidbody* b, Vec3 v) { b->SetAngularVelocity(v); });
  d.Property(
      "centerOfMass", [](Rigidbody* b) { return b->centerOfMass(); },
      [](Rigidbody* b, Vec3 v) { b->SetCenterOfMass(v); });
  d.Op("WakeUp", &Rigidbody::WakeUp);
  d.Op("Sleep", &Rigidbody::Sleep);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current("Rigidbody")) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->RemoveBody(*this);
}

void Rigidbody::Changed() {
  if (!state_->world) return;
  state_->dirty = true;
  state_->world->MarkDirty();
}

namespace {
void Apply(BodyState& s) {
  // Being registered is not the same as being built: until inWorld is set there is no built body
  // to update, and the new value just stays in its field.
  if (s.world && s.inWorld) s.world->ApplyMassProperties(s);
}
}  // namespace

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    LogWarning("Rigidbody on {}: mass {} is not above 0; it stays {}", PathOf(*this), mass, mass_);
    return;
  }
  mass_ = mass;
  Apply(*state_);
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    LogWarning("Rigidbody on {}: drag {} is not 0 or more; it stays {}", PathOf(*this), drag,
               drag_);
    return;
  }
  drag_ = drag;
  // Drag does not go through Apply as mass does: only this mark in the state is reset, in or out
  // of the world.
  state_->dampingFor = -1.0f;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    LogWarning("Rigidbody on {}: angular drag {} is not 0 or more; it stays {}", PathOf(*this),
               drag, angularDrag_);
    return;
  }
  angularDrag_ = drag;
  state_->dampingFor = -1.0f;
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  Apply(*state_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints &= RigidbodyConstraints::FreezeAll;
  if (constraints_ == constraints) return;
  constraints_ = constraints;
  Apply(*state_);
  if (!isKinematic_) {
    btRigidBody& rb = state_->rb;
    // The current velocities are filtered as well, so motion already under way on a newly frozen
    // axis stops now. The angular filter also needs the body's orientation.
    rb.setLinearVelocity(FreeLinearVelocity(rb.getLinearVelocity(), constraints_));
    rb.setAngularVelocity(FreeAngularVelocity(rb.getAngularVelocity(),
                                              rb.getWorldTransform().getBasis(), constraints_));
    rb.activate(true);
  }
}

Vec3 Rigidbody::velocity() const {
  return ToVec3(state_->rb.getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (isKinematic_) return;
  if (!Finite(v)) {
    LogWarning("Rigidbody on {}: velocity is not finite; ignored", PathOf(*this));
    return;
  }
  state_->rb.setLinearVelocity(FreeLinearVelocity(ToBt(v), constraints_));
  // The body is woken after the write, since Bullet does not move a sleeping body whatever its
  // velocity.
  state_->rb.activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return ToVec3(state_->rb.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (isKinematic_) return;
  if (!Finite(w)) {
    LogWarning("Rigidbody on {}: angular velocity is not finite; ignored", PathOf(*this));
    return;
  }
  btRigidBody& rb = state_->rb;
  rb.setAngularVelocity(
      FreeAngularVelocity(ToBt(w), rb.getWorldTransform().getBasis(), constraints_));
  rb.activate(true);
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
  if (!Finite(local)) {
    LogWarning("Rigidbody on {}: centre of mass is not finite; ignored", PathOf(*this));
    return;
  }
  if (centerOfMass_ == local) return;
  centerOfMass_ = local;
  Changed();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  // Bullet places a body by its centre of mass, so the origin is the answer as it stands. Outside
  // the world it is worked out from the transform, with scale left out.
  if (state_->inWorld) return ToVec3(state_->rb.getWorldTransform().getOrigin());
  return transform()->position() + transform()->rotation() * centerOfMass_;
}

Vec3 Rigidbody::position() const {
  if (!state_->inWorld) return transform()->position();
  Vec3 p;
  Quat r;
  // Takes the centre-of-mass offset back out, since callers want the object's origin. With no
  // rotation, a Bullet origin of (0, 1.5, 0) and a centre of mass of (0, 0.5, 0) give (0, 1, 0).
  physics_detail::ObjectPose(state_->rb.getWorldTransform(), centerOfMass_, &p, &r);
  return p;
}

Quat Rigidbody::rotation() const {
  if (!state_->inWorld) return transform()->rotation();
  return physics_detail::ToQuat(state_->rb.getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(const Vec3& p) {
  if (!Finite(p)) {
    LogWarning("Rigidbody on {}: MovePosition to a position that is not finite; ignored",
               PathOf(*this));
    return;
  }
  state_->hasMovePosition = true;
  state_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quat& r) {
  const float n = glm::length(r);
  // A quaternion of zero length cannot be scaled to length 1, and NaN fails the comparison. One
  // that passes is normalised below, so a length of 2 has its four parts halved.
  if (!(n > 1e-6f) || !std::isfinite(n)) {
    LogWarning("Rigidbody on {}: MoveRotation to a rotation that is not one; ignored",
               PathOf(*this));
    return;
  }
  state_->hasMoveRotation = true;
  state_->moveRotation = r / n;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic_) return;
  if (!Finite(force)) {
    LogWarning("Rigidbody on {}: AddForce with a force that is not finite; ignored", PathOf(*this));
    return;
  }
  btRigidBody& rb = state_->rb;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides force by mass, so multiplying first makes the mass cancel: with mass 1200,
      // an acceleration of 2 becomes a force of 2400.
      rb.applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(FreeLinearVelocity(rb.getLinearVelocity() + f, constraints_));
      break;
  }
  rb.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic_) return;
  if (!Finite(torque)) {
    LogWarning("Rigidbody on {}: AddTorque with a torque that is not finite; ignored",
               PathOf(*this));
    return;
  }
  btRigidBody& rb = state_->rb;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Requests add up in the state: turning an angular acceleration into a torque depends on the
      // inertia, not on the mass as in AddForce.
      state_->pendingAngularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(FreeAngularVelocity(rb.getAngularVelocity() + t,
                                                rb.getWorldTransform().getBasis(), constraints_));
      break;
  }
  rb.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (isKinematic_) return;
  if (!Finite(force) || !Finite(worldPoint)) {
    LogWarning("Rigidbody on {}: AddForceAtPosition with values that are not finite; ignored",
               PathOf(*this));
    return;
  }
  btRigidBody& rb = state_->rb;
  // Bullet wants the offset from the centre of mass in world axes. On an unfrozen body, a force of
  // (0, 0, 10) at an arm of (1, 0, 0) adds a torque of (0, -10, 0).
  const btVector3 arm = ToBt(worldPoint - worldCenterOfMass());
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      rb.applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      rb.applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // There is no direct velocity write here because an off-centre push also changes the spin;
      // scaling by mass makes the linear part equal f.
      rb.applyImpulse(f * mass_, arm);
      break;
  }
  rb.activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  // Linear velocity plus spin crossed with the arm: a spin of (0, 2, 0) at an arm of (1, 0, 0)
  // adds (0, 0, -2).
  return ToVec3(state_->rb.getVelocityInLocalPoint(ToBt(worldPoint - worldCenterOfMass())));
}

void Rigidbody::Sleep() {
  if (isKinematic_) return;
  // Cleared before sleeping, or the old motion would resume when the body wakes.
  state_->rb.setLinearVelocity(btVector3(0, 0, 0));
  state_->rb.setAngularVelocity(btVector3(0, 0, 0));
  state_->rb.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!isKinematic_) state_->rb.activate(true);
}

Vec3 Rigidbody::InterpolatedPosition(float alpha) const {
  if (!state_->inWorld) return transform()->position();
  // Blends the last two stored poses: from 1.0 to 1.4, an alpha of 0.25 gives 1.1. The clamp rules
  // out extrapolation.
  return glm::mix(state_->prevPos, state_->curPos, glm::clamp(alpha, 0.0f, 1.0f));
}

Quat Rigidbody::InterpolatedRotation(float alpha) const {
  if (!state_->inWorld) return transform()->rotation();
  return glm::slerp(state_->prevRot, state_->curRot, glm::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace engine
