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

}  // namespace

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
