/*
 * Turns Bullet's contact manifolds into enter events for behaviours. Collect gathers the points
 * into records per collider pair, sorts them by key and compares them with the sorted keys kept
 * from the previous step to find the new pairs. Deliver then calls both sides of each new pair, so
 * it must follow Collect. Records hold raw pointers, so the ids saved beside them are checked
 * again before each side is called.
 */
#include "engine/physics/bullet/contacts.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/state.h"
#include "engine/physics/bullet/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

// A proxy with its own collider ignores the index; a body's proxy uses it to pick a child. An
// index out of range gives null, and Collect skips that point.
ColliderState* ColliderAt(const Proxy& p, int index) {
  if (p.collider) return p.collider;
  if (!p.body || index < 0 || index >= static_cast<int>(p.body->children.size())) return nullptr;
  return p.body->children[static_cast<std::size_t>(index)];
}

// False once the collider has left its world or carries another id than the record saved.
bool Registered(const ColliderState* c, std::uint32_t id) {
  return c->world && c->id == id;
}

// The velocity a body met the contact with: a dynamic body's from before the step resolved
// it, a kinematic body's from the move it made in the step.
Vec3 MeetingVelocity(const BodyState* b) {
  // A collider without a body counts as standing still.
  if (!b) return Vec3(0.0f);
  if (b->owner->isKinematic()) return ToVec3(b->rb.getLinearVelocity());
  return b->preStepVelocity;
}

template <class Call>
void CallBehaviours(GameObject* object, const char* callback, Call call) {
  const auto& components = object->components();
  // Indexed, with the size read afresh each turn, because a callback may add components. The
  // enabled test also runs just before each call, so a behaviour switched off by an earlier one is
  // skipped.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Behaviour* b = components[i].get();
    if (!b->isActiveAndEnabled()) continue;
    GuardedCallback(*b, callback, [&] { call(b); });
  }
}

}  // namespace

ContactTracker::ContactTracker() {
  // Room for a busy step; clearing and swapping keep the capacity, so the vectors grow only past
  // these counts.
  touching_.reserve(512);
  entered_.reserve(128);
  active_.reserve(512);
  next_.reserve(512);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  touching_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const auto* p0 = static_cast<const Proxy*>(manifold->getBody0()->getUserPointer());
    const auto* p1 = static_cast<const Proxy*>(manifold->getBody1()->getUserPointer());
    if (!p0 || !p1) continue;
    // The search for an existing record covers this manifold only; repeats across manifolds are
    // folded after the sort.
    const std::size_t first = touching_.size();
    for (int i = 0; i < points; ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      ColliderState* c0 = ColliderAt(*p0, pt.m_index0);
      ColliderState* c1 = ColliderAt(*p1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || !c0->world || !c1->world) continue;
      // The layer matrix or a layer may have changed since Bullet made the manifold.
      if (!c0->world->LayersCollide(PhysicsWorld::LayerOf(*c0), PhysicsWorld::LayerOf(*c1)))
        continue;
      // Ordering by id gives a pair the same key whichever way round Bullet lists it: ids 7 and 3
      // give a = 3, b = 7 and key (3 << 32) | 7.
      const bool swapped = c1->id < c0->id;
      ColliderState* a = swapped ? c1 : c0;
      ColliderState* b = swapped ? c0 : c1;
      const std::uint64_t key = (std::uint64_t{a->id} << 32) | b->id;
      PairRecord* r = nullptr;
      for (std::size_t k = first; k < touching_.size(); ++k) {
        if (touching_[k].key == key) {
          r = &touching_[k];
          break;
        }
      }
      if (!r) {
        r = &touching_.emplace_back();
        r->key = key;
        r->a = a;
        r->b = b;
        r->idA = a->id;
        r->idB = b->id;
        r->bodyA = a->body;
        r->bodyB = b->body;
        r->velocityA = MeetingVelocity(a->body);
        r->velocityB = MeetingVelocity(b->body);
        r->closest = std::numeric_limits<float>::max();
        r->trigger = a->owner->isTrigger() || b->owner->isTrigger();
      }
      // Taken from every point, even when the contact array is already full.
      r->closest = std::min(r->closest, static_cast<float>(pt.getDistance()));
      if (r->count < static_cast<int>(r->contacts.size())) {
        const Vec3 normalOnB = ToVec3(pt.m_normalWorldOnB);
        ContactData& d = r->contacts[static_cast<std::size_t>(r->count++)];
        d.point = 0.5f * (ToVec3(pt.getPositionWorldOnA()) + ToVec3(pt.getPositionWorldOnB()));
        // Bullet's normal points towards its first object, which is `b` when swapped, hence the
        // flip.
        d.normal = swapped ? -normalOnB : normalOnB;
        d.separation = pt.getDistance();
        d.impulse = pt.getAppliedImpulse();
      }
    }
  }

  // Sorted by pair, so the step's events come in a fixed order and the merge below is linear.
  std::sort(touching_.begin(), touching_.end(),
            [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });

  next_.clear();
  entered_.clear();
  std::size_t j = 0;
  for (std::size_t i = 0; i < touching_.size(); ++i) {
    PairRecord& r = touching_[i];
    if (i + 1 < touching_.size() && touching_[i + 1].key == r.key) {
      // The same pair in two manifolds: fold this one into the next.
      PairRecord& into = touching_[i + 1];
      // Sorting put equal keys side by side, so three or more records roll forward into the last.
      // Contacts stop at the array's 4: folding 3 into a record holding 2 adds two and drops one.
      into.closest = std::min(into.closest, r.closest);
      for (int k = 0; k < r.count && into.count < static_cast<int>(into.contacts.size()); ++k) {
        into.contacts[static_cast<std::size_t>(into.count++)] =
            r.contacts[static_cast<std::size_t>(k)];
      }
      continue;
    }
    while (j < active_.size() && active_[j] < r.key) ++j;
    const bool wasTouching = j < active_.size() && active_[j] == r.key;
    // Two thresholds: at a gap of 0.015 a pair already touching stays active, while a new one is
    // left out of both lists and can still enter in a later step. Keys are pushed in rising order,
    // which keeps active_ sorted for the next merge.
    if (wasTouching || r.closest <= kTouchDistance) next_.push_back(r.key);
    if (!wasTouching && r.closest <= kTouchDistance) entered_.push_back(r);
  }
  active_.swap(next_);
}

void ContactTracker::Deliver() {
  // Callbacks may disable or deactivate colliders (they leave the world at once) but not
  // free them: destruction waits for the end of the frame. A destroyed-to-be trigger thus
  // still hears every entry of this step.
  for (std::size_t e = 0; e < entered_.size(); ++e) {
    const PairRecord& r = entered_[e];
    if (!Registered(r.a, r.idA) || !Registered(r.b, r.idB)) continue;
    DeliverSide(r, true);
    // Checked again because the first side's callbacks may have taken either collider out of the
    // world.
    if (!Registered(r.a, r.idA) || !Registered(r.b, r.idB)) continue;
    DeliverSide(r, false);
  }
  entered_.clear();
}

void ContactTracker::DeliverSide(const PairRecord& r, bool toA) {
  Collider* self = (toA ? r.a : r.b)->owner;
  Collider* other = (toA ? r.b : r.a)->owner;
  const BodyState* selfBody = toA ? r.bodyA : r.bodyB;
  const BodyState* otherBody = toA ? r.bodyB : r.bodyA;

  GameObject* recipients[2] = {self->gameObject(), nullptr};
  // The body's object hears the event too, but only if it differs from the collider's own, which
  // would otherwise be called twice.
  if (selfBody && selfBody->world && selfBody->owner->gameObject() != self->gameObject()) {
    recipients[1] = selfBody->owner->gameObject();
  }

  if (r.trigger) {
    for (GameObject* o : recipients) {
      if (o)
        CallBehaviours(o, "OnTriggerEnter", [other](Behaviour* b) { b->OnTriggerEnter(*other); });
    }
    return;
  }

  Collision c;
  c.collider = other;
  c.gameObject = other->gameObject();
  c.rigidbody = otherBody ? otherBody->owner : nullptr;
  c.transform = other->transform();
  // The other's velocity as seen from self: with A at 5 and B at -3 along an axis, A receives -8
  // and B receives 8.
  c.relativeVelocity = toA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
  c.contactCount = r.count;
  for (int k = 0; k < r.count; ++k) {
    const ContactData& d = r.contacts[static_cast<std::size_t>(k)];
    ContactPoint& p = c.contacts[static_cast<std::size_t>(k)];
    p.point = d.point;
    // Stored towards `a`, so it is flipped for `b`; each side sees normals pointing towards
    // itself, and the summed impulse below is the push on that side.
    p.normal = toA ? d.normal : -d.normal;
    p.separation = d.separation;
    p.thisCollider = self;
    p.otherCollider = other;
    c.impulse += p.normal * d.impulse;
  }
  for (GameObject* o : recipients) {
    if (o) CallBehaviours(o, "OnCollisionEnter", [&c](Behaviour* b) { b->OnCollisionEnter(c); });
  }
}

}  // namespace engine::physics_detail
