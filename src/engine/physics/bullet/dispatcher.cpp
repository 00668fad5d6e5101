#include "engine/physics/bullet/dispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet/state.h"
#include "engine/physics/bullet/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

const Proxy* ProxyOf(const btCollisionObject* o) {
  return static_cast<const Proxy*>(o->getUserPointer());
}

// Two colliders of one world, on layers the matrix lets meet.
bool LayersAllow(const ColliderState* a, const ColliderState* b) {
  if (!a || !b || !a->world || a->world != b->world) return true;
  return a->world->LayersCollide(PhysicsWorld::LayerOf(*a), PhysicsWorld::LayerOf(*b));
}

bool ChildShapesMayMeet(const btCollisionShape* a, const btCollisionShape* b) {
  return LayersAllow(ColliderOfShape(a), ColliderOfShape(b));
}

ColliderState* ColliderOfWrap(const btCollisionObjectWrapper* w) {
  if (ColliderState* c = ColliderOfShape(w->getCollisionShape())) return c;
  // A triangle of a mesh: the mesh's object stands for its collider.
  const Proxy* p = ProxyOf(w->getCollisionObject());
  return p ? p->collider : nullptr;
}

// Materials combine by their mean, per collider even inside a compound body.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  const ColliderState* a = ColliderOfWrap(w0);
  const ColliderState* b = ColliderOfWrap(w1);
  if (a && b) {
    cp.m_combinedFriction = 0.5f * (a->owner->friction() + b->owner->friction());
    cp.m_combinedRestitution = 0.5f * (a->owner->bounciness() + b->owner->bounciness());
  }
  return true;
}

}  // namespace

ColliderState* ColliderOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<ColliderState*>(shape->getUserPointer()) : nullptr;
}

void InstallGlobalHooks() {
  (void)Physics::bulletHeapAllocations();  // links in the allocator that recycles Bullet's blocks
  gCompoundChildShapePairCallback = &ChildShapesMayMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayMeet;
  gContactAddedCallback = &CombineMaterials;
}

namespace {

bool Hears(const GameObject* o) {
  return o && o->HasTriggerHearer();
}

// Whether a trigger entry of this object reaches a behaviour that hears it: one on a collider's
// object or on the object of the body the collider rides on (see ContactTracker::Deliver).
bool HearsTriggerEntries(const Proxy& p) {
  const std::uint64_t added = detail::TriggerHearersAdded();
  if (p.heardAt == added + 1) return p.heard;
  bool heard = false;
  if (p.collider) {
    heard = Hears(p.collider->owner->gameObject()) ||
            (p.collider->body && Hears(p.collider->body->owner->gameObject()));
  } else if (p.body) {
    heard = Hears(p.body->owner->gameObject());
    for (const ColliderState* c : p.body->children) heard = heard || Hears(c->owner->gameObject());
  }
  p.heard = heard;
  p.heardAt = added + 1;
  return heard;
}

// A pair of a static mesh and something standing over ground where the mesh has no triangles,
// with no contact left over from before: working it out would find nothing.
bool OverBareGround(const btBroadphasePair& pair) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const Proxy* p0 = ProxyOf(o0);
  const Proxy* p1 = ProxyOf(o1);
  if (!p0 || !p1) return false;
  auto meshOf = [](const Proxy* p) {
    return p->motion == Motion::Static && p->collider ? p->collider->footprint.get() : nullptr;
  };
  const MeshFootprint* mesh = meshOf(p0);
  const btCollisionObject* meshObject = o0;
  const btBroadphaseProxy* other = pair.m_pProxy1;
  if (!mesh) {
    mesh = meshOf(p1);
    meshObject = o1;
    other = pair.m_pProxy0;
  }
  if (!mesh) return false;
  // The other's broadphase box holds its shape, its last pose and the contact threshold.
  if (mesh->MayTouchBox(meshObject->getWorldTransform(), other->m_aabbMin, other->m_aabbMax))
    return false;
  if (pair.m_algorithm) {
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
      if (manifolds[i]->getNumContacts() > 0) return false;
    }
  }
  return true;
}

}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(&Dispatcher::NearCallback);
}

// Bullet's own near callback, with pairs over bare ground passed over once they are known
// to be wanted at all (the cheaper question).
void Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!dispatcher.needsCollision(o0, o1) || OverBareGround(pair)) return;
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1,
                              -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1,
                              -1);
  if (!pair.m_algorithm)
    pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  btManifoldResult result(&w0, &w1);
  if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
  } else {
    const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(o0, o1, info, &result);
    if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
  }
}

// Contacts are worked out only where they can matter: at least one side belongs to a body;
// two solid colliders need a dynamic body between them (kinematic and static ones only
// meet through triggers); a trigger's overlap needs a behaviour that hears it; never two
// parts of the same body; never layers the matrix keeps apart.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a->isActive() && !b->isActive()) return false;
  if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
  const Proxy* pa = ProxyOf(a);
  const Proxy* pb = ProxyOf(b);
  if (!pa || !pb) return false;
  if (!pa->body && !pb->body) return false;
  if (pa->body && pa->body == pb->body) return false;
  const bool anyTrigger = pa->trigger || pb->trigger;
  if (!anyTrigger && pa->motion != Motion::Dynamic && pb->motion != Motion::Dynamic) return false;
  if (anyTrigger && !HearsTriggerEntries(*pa) && !HearsTriggerEntries(*pb)) return false;
  if (pa->collider && pb->collider) return LayersAllow(pa->collider, pb->collider);
  return true;
}

}  // namespace engine::physics_detail
