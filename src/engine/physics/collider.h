#pragma once
// A collision shape on a scene object. A collider on an object with a Rigidbody, or below
// one in the hierarchy, moves with that body (several colliders make one compound body);
// any other collider is static. A trigger (isTrigger) is never pushed and pushes nothing:
// it reports OnTriggerEnter when another collider starts to overlap it, provided at least
// one of the two belongs to a body. The object's layer decides, through the layer matrix
// (Physics::IgnoreLayerCollision) and ray-cast masks, what the collider meets.
//
// Enter events reach every enabled behaviour on the collider's object and, when the body
// sits on another object, on the body's object too: OnTriggerEnter(the other collider) when
// either is a trigger, otherwise OnCollisionEnter(the other side). Events come per pair of
// colliders (a compound body touching with two of its colliders reports twice), once while
// the pair keeps touching; a pair that separates and touches again reports again. Overlaps
// with a trigger are worked out only while a behaviour of its own OnTriggerEnter is on an
// object the entry would reach (enabled or not): one added during an overlap hears it as an
// entry at the next step.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace physics_detail

class Collider : public Behaviour {
  DV_BEHAVIOUR(Collider, Behaviour)
 public:
  ~Collider() override;
  static void Describe(Description<Collider>& d);

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's own axes and scale.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  // Surface material. Two colliders in contact use the mean of their values.
  float friction() const { return friction_; }
  void SetFriction(float friction);  // 0 or more; default 0.6
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);  // 0 to 1; default 0

  // The body this collider moves with, or null when it is static or out of the world.
  Rigidbody* attachedRigidbody() const;

 protected:
  enum class Kind { Box, Sphere, Capsule, Mesh };
  explicit Collider(Kind kind);
  // The shape's size changed: it is rebuilt before the next step or query.
  void ShapeChanged();

 private:
  friend class physics_detail::PhysicsWorld;
  void OnEnable() override;
  void OnDisable() override;

  Kind kind_;
  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace engine
