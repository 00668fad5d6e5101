// Nearest-hit ray casts. Bullet's convex ray tests already skip a shape that contains the
// ray's start, which is the rule the game relies on for casters inside their own vehicle.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A ray no cast can follow: a start or direction not finite, a direction of no length, a
// negative or undefined distance.
bool BadRay(const Vec3& origin, const Vec3& direction, float length, float maxDistance) {
  return !Finite(origin) || !Finite(direction) || !(length > 1e-6f) || std::isnan(maxDistance) ||
         maxDistance < 0.0f;
}

struct NearestHit final : btCollisionWorld::RayResultCallback {
  NearestHit(LayerMask mask, bool hitTriggers, const btVector3& from, const btVector3& to)
      : mask(mask), hitTriggers(hitTriggers), from(from), to(to) {}

  bool Accepts(const ColliderState& c) const {
    if (!(mask & LayerBit(PhysicsWorld::LayerOf(c)))) return false;
    return hitTriggers || !c.owner->isTrigger();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* p = static_cast<const Proxy*>(object->getUserPointer());
    if (!p) return false;
    if (p->collider) return Accepts(*p->collider) && MayMeet(*object, *p->collider);
    // A body's compound is tested shape by shape, which costs far more than asking whether
    // any of its shapes could count: a wheel's ray starts inside its own vehicle.
    for (const ColliderState* c : p->body->children) {
      if (Accepts(*c)) return true;
    }
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const auto* p = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
    ColliderState* c = p->collider;
    if (!c) {
      // A body's compound: Bullet names the child shape it hit.
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      if (child < 0 || child >= static_cast<int>(p->body->children.size()))
        return m_closestHitFraction;
      c = p->body->children[static_cast<std::size_t>(child)];
    }
    if (!Accepts(*c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  // A mesh is walked only where it has triangles under the ray.
  bool MayMeet(const btCollisionObject& object, const ColliderState& c) const {
    return !c.footprint || c.footprint->MayTouchRay(object.getWorldTransform(), from, to);
  }

  LayerMask mask;
  bool hitTriggers;
  btVector3 from, to;
  ColliderState* collider = nullptr;
  btVector3 normal{0, 0, 0};
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           LayerMask mask, RaycastHit* hit, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  if (BadRay(origin, direction, length, maxDistance)) {
    LogWarning("Physics.Raycast: bad ray from ({}, {}, {}) along ({}, {}, {}) for {}; nothing hit",
               origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance);
    return false;
  }
  const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
  if (distance == 0.0f || mask == 0) return false;
  EnsureBuilt();

  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  const Vec3 dir = direction / length;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  NearestHit nearest(mask, hitTriggers, from, to);
  world_.rayTest(from, to, nearest);
  if (!nearest.collider) return false;

  if (hit) {
    Collider* c = nearest.collider->owner;
    const float fraction = nearest.m_closestHitFraction;
    Vec3 normal = ToVec3(nearest.normal);
    const float n = glm::length(normal);
    normal = n > 0.0f ? normal / n : -dir;
    if (glm::dot(normal, dir) > 0.0f) normal = -normal;  // a triangle seen from behind
    hit->collider = c;
    hit->rigidbody = nearest.collider->body ? nearest.collider->body->owner : nullptr;
    hit->gameObject = c->gameObject();
    hit->transform = c->transform();
    hit->distance = fraction * distance;
    hit->point = origin + dir * hit->distance;
    hit->normal = normal;
  }
  return true;
}

float PhysicsWorld::RayReach(const Collider& collider, const Vec3& origin, const Vec3& direction,
                             float maxDistance) {
  const float length = glm::length(direction);
  if (BadRay(origin, direction, length, maxDistance)) return maxDistance;  // the cast reports it
  EnsureBuilt();
  const ColliderState& s = *collider.state_;
  btVector3 lo, hi;
  if (s.world != this) return maxDistance;
  if (s.placement == Placement::Standalone && s.object) {
    s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
  } else if (s.placement == Placement::Child && s.body && s.body->inWorld) {
    // The whole body's box holds the child's; a ray tests the children only inside it.
    s.body->rb.getCollisionShape()->getAabb(s.body->rb.getWorldTransform(), lo, hi);
  } else {
    return maxDistance;
  }
  // A little room, so rounding at the shape's margin cannot turn a graze into a miss.
  const btScalar room = 0.05f + 0.001f * (hi - lo).length();
  lo -= btVector3(room, room, room);
  hi += btVector3(room, room, room);
  const Vec3 dir = direction / length;
  float near = 0.0f, far = std::min(maxDistance, Physics::kMaxRayDistance);
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis], d = dir[axis];
    if (std::abs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return -1.0f;
      continue;
    }
    float a = (lo[axis] - o) / d, b = (hi[axis] - o) / d;
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    if (near > far) return -1.0f;
  }
  return std::min(far + room, maxDistance);
}

}  // namespace engine::physics_detail
