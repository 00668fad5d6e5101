#pragma once
// What a behaviour hears in OnCollisionEnter: the other side of the contact and where it
// touched. Collision events come per pair of colliders, once when the pair starts touching.

#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};        // from the other collider towards this one
  float separation = 0.0f;  // negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  // The other side.
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // null when the other collider is static
  Transform* transform = nullptr;

  // The other side's velocity minus this side's, as they met (before the step resolved it).
  Vec3 relativeVelocity{0.0f};
  // The total impulse the step applied to this side to resolve the contact.
  Vec3 impulse{0.0f};

  int contactCount = 0;
  std::array<ContactPoint, kMaxContacts> contacts{};
  // The contact at `index`, or the first for an index out of range.
  const ContactPoint& GetContact(int index) const;
};

}  // namespace engine
