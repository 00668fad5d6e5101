#pragma once
// A rigid body: puts its object (and the colliders on it and on its children) under the
// physics world's control. Dynamic bodies are moved by forces, gravity and contacts, and
// write their pose to the transform after every step; kinematic bodies are moved by game
// code (through the transform or MovePosition/MoveRotation) and push dynamic bodies aside.
//
// Setting the transform of a dynamic body teleports it (its velocity is kept); setting the
// transform of a kinematic body moves it there during the next step, with the velocity that
// takes. Forces last for the next step only; impulses and velocity changes apply at once.
// A disabled body, or one on an inactive object, is out of the world.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody_constraints.h"

namespace engine {

namespace physics_detail {
struct BodyState;
class PhysicsWorld;
}  // namespace physics_detail

enum class ForceMode {
  Force,           // newtons, over the next step, scaled by mass
  Acceleration,    // over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // at once, whatever the mass
};

class Rigidbody final : public Behaviour {
  DV_BEHAVIOUR(Rigidbody, Behaviour)
 public:
  Rigidbody();
  ~Rigidbody() override;
  static void Describe(Description<Rigidbody>& d);

  float mass() const { return mass_; }
  void SetMass(float mass);  // kilograms, above 0
  // Linear and angular drag: velocity shrinks by 1 / (1 + drag × dt) each step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  // Bodies drawn between the last two steps (see Physics::InterpolatedLocalToWorld).
  bool interpolate() const { return interpolate_; }
  void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }

  // World-space velocity in units per second; for a kinematic body, the velocity of its
  // last move. Setting it on a kinematic body does nothing; frozen axes stay at zero.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  // World-space angular velocity in radians per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  // The step clamps the spin to this, radians per second.
  float maxAngularVelocity() const { return kMaxAngularVelocity; }

  // The centre of mass in the body's own axes, in world units from the object's origin.
  const Vec3& centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vec3& local);
  Vec3 worldCenterOfMass() const;

  // The body's pose now: after the last step, or as game code last placed it.
  Vec3 position() const;
  Quat rotation() const;
  // Moves the body to this pose during the next step: a kinematic body sweeps there and
  // pushes what is in the way; a dynamic body is placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  // A force applied at a world point, which also turns the body.
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  // The world velocity of a world point moving with the body.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // A sleeping body stays at rest until something touches or moves it.
  void Sleep();
  void WakeUp();

  // The pose between the previous step (alpha 0) and the last one (alpha 1).
  Vec3 InterpolatedPosition(float alpha) const;
  Quat InterpolatedRotation(float alpha) const;

 private:
  friend class physics_detail::PhysicsWorld;
  void OnEnable() override;
  void OnDisable() override;
  void Changed();  // mass, kinematic, constraints or centre of mass: rebuild before the next use

  std::unique_ptr<physics_detail::BodyState> state_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  static constexpr float kMaxAngularVelocity = 50.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool interpolate_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vec3 centerOfMass_{0.0f};
};

}  // namespace engine
