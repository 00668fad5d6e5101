// Nearest-hit ray casts. Bullet's convex ray tests already skip a shape that contains the
// ray's start, which is the rule the game relies on for casters inside their own vehicle.

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/ray_slabs.h"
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

// Bullet's single-ray pass over the broadphase (its btCollisionWorld::rayTest), set up the
// same way so the broadphase hands over the same objects in the same order, with one change:
// a mesh whose tree can answer from its grid does, instead of Bullet walking the whole tree.
struct RayPass final : btBroadphaseRayCallback {
  RayPass(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
      : result(result) {
    fromTrans.setIdentity();
    fromTrans.setOrigin(from);
    toTrans.setIdentity();
    toTrans.setOrigin(to);
    const RaySlabs slabs = SlabsOf(from, to);
    m_rayDirectionInverse = slabs.inverse;
    for (int i = 0; i < 3; ++i) m_signs[i] = slabs.signs[i];
    m_lambda_max = slabs.lambdaMax;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == btScalar(0.f)) return false;  // nothing can be nearer
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(object->getBroadphaseHandle())) return true;
    const auto* p = static_cast<const Proxy*>(object->getUserPointer());
    const ColliderState* c = p ? p->collider : nullptr;
    if (c && c->tree && object->getCollisionShape() == c->shape.get()) {
      MeshRay(*object, *c);
    } else {
      btCollisionWorld::rayTestSingle(fromTrans, toTrans, object, object->getCollisionShape(),
                                      object->getWorldTransform(), result);
    }
    return true;
  }

  // What Bullet's rayTestSingle does for a triangle mesh, the tree's grid first.
  void MeshRay(btCollisionObject& object, const ColliderState& c) {
    const btTransform& world = object.getWorldTransform();
    const btTransform toObject = world.inverse();
    const btVector3 from = toObject * fromTrans.getOrigin();
    const btVector3 to = toObject * toTrans.getOrigin();
    MeshHits hits(from, to, result, &object, world);
    hits.m_hitFraction = result.m_closestHitFraction;
    if (!c.tree->RayCast(hits, from, to)) {
      static_cast<btBvhTriangleMeshShape*>(c.shape.get())->performRaycast(&hits, from, to);
    }
  }

  // Bullet's bridge from triangle hits to the ray's result.
  struct MeshHits final : btTriangleRaycastCallback {
    MeshHits(const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result, const btCollisionObject* object,
             const btTransform& world)
        : btTriangleRaycastCallback(from, to, result.m_flags),
          result(result),
          object(object),
          world(world) {}
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                       int triangleIndex) override {
      btCollisionWorld::LocalShapeInfo shapeInfo;
      shapeInfo.m_shapePart = partId;
      shapeInfo.m_triangleIndex = triangleIndex;
      const btVector3 hitNormalWorld = world.getBasis() * hitNormalLocal;
      btCollisionWorld::LocalRayResult rayResult(object, &shapeInfo, hitNormalWorld, hitFraction);
      return result.addSingleResult(rayResult, true);
    }
    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject* object;
    const btTransform& world;
  };

  btCollisionWorld::RayResultCallback& result;
  btTransform fromTrans, toTrans;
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
  if ((to - from).length2() < SIMD_EPSILON * SIMD_EPSILON) {
    world_.rayTest(from, to, nearest);  // too short to set a direction up: Bullet's own care
  } else {
    RayPass pass(from, to, nearest);
    world_.getBroadphase()->rayTest(from, to, pass);
  }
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
