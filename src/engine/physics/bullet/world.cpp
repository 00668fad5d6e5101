#include "engine/physics/bullet/world.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/poses.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

// Broadphase groups: static colliders never pair with each other.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;

int GroupOf(Motion m) {
  switch (m) {
    case Motion::Static:
      return kStaticGroup;
    case Motion::Kinematic:
      return kKinematicGroup;
    case Motion::Dynamic:
      return kDynamicGroup;
  }
  return kDynamicGroup;
}
int MaskOf(Motion m) {
  return m == Motion::Static ? (btBroadphaseProxy::AllFilter ^ kStaticGroup)
                             : btBroadphaseProxy::AllFilter;
}

Motion MotionOf(const BodyState& b) {
  return b.owner->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
}

}  // namespace

BodyState* PhysicsWorld::StateOf(Rigidbody* b) {
  return b ? b->state_.get() : nullptr;
}

PhysicsWorld& PhysicsWorld::For(Engine& engine) {
  return engine.System<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current(const char* what) {
  if (!Engine::HasCurrent()) {
    LogError("{}: there is no engine, so no physics world", what);
    return nullptr;
  }
  return &For(Engine::Current());
}

namespace {
// Bullet's default pools hold 4,096 contact manifolds and 4,096 collision algorithms, about
// 4.5 MB written through when the world is made and unmapped when it goes: a millisecond
// each way for a world whose pairs number in the tens. Past the pools Bullet allocates.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      config_(PoolSizes()),
      dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  InstallGlobalHooks();
  layerMatrix_.fill(0xFFFFFFFFu);
  world_.setGravity(ToBt(gravity_));
  // Static colliders keep their bounds until they are moved; only moving things are updated.
  world_.setForceUpdateAllAabbs(false);
  // A moving object's box in the broadphase reaches ahead of it by half its size in the way it
  // moves: a cart or the bike goes back into the broadphase tree every few steps, not every
  // step. Only which pairs are looked at sooner changes; what touches is worked out as before.
  broadphase_.setVelocityPrediction(1.0f);
  bodies_.reserve(64);
  bodyObjects_.reserve(64);
  colliders_.reserve(512);
  writeOrder_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty by now: every component left when its object was destroyed.
  for (Collider* c : colliders_) {
    Unplace(*c->state_);
    c->state_->world = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    BodyState& s = *b->state_;
    if (s.inWorld) world_.removeRigidBody(&s.rb);
    s.inWorld = false;
    s.world = nullptr;
  }
}

int PhysicsWorld::LayerOf(const ColliderState& c) {
  const int layer = c.owner->gameObject()->layer();
  return layer >= 0 && layer < kLayerCount ? layer : 0;
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_.setGravity(ToBt(g));
  for (Rigidbody* b : bodies_) {
    if (b->state_->inWorld) ApplyMassProperties(*b->state_);
  }
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (collide) {
    layerMatrix_[ua] |= 1u << b;
    layerMatrix_[ub] |= 1u << a;
  } else {
    layerMatrix_[ua] &= ~(1u << b);
    layerMatrix_[ub] &= ~(1u << a);
  }
}

Rigidbody* PhysicsWorld::BodyOn(const GameObject* object) const {
  for (std::size_t i = 0; i < bodyObjects_.size(); ++i) {
    if (bodyObjects_[i] == object) return bodies_[i];
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::ResolveBody(const Collider& collider) const {
  if (bodies_.empty()) return nullptr;
  for (const Transform* at = collider.transform(); at; at = at->parent()) {
    if (Rigidbody* b = BodyOn(at->gameObject())) return b;
  }
  return nullptr;
}

// Registration. Leaving takes effect at once (nothing of a disabled component stays in the
// Bullet world, so it may be freed at any time after); joining at the next build.

void PhysicsWorld::AddBody(Rigidbody& body) {
  BodyState& s = *body.state_;
  if (BodyOn(body.gameObject())) {
    LogWarning("{} has more than one Rigidbody; only the first one moves it",
               body.gameObject()->Path());
  }
  s.world = this;
  s.dirty = true;
  s.inWorld = false;
  bodies_.push_back(&body);
  bodyObjects_.push_back(body.gameObject());
  dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  BodyState& s = *body.state_;
  if (s.inWorld) world_.removeRigidBody(&s.rb);
  s.inWorld = false;
  for (Collider* c : colliders_) {
    ColliderState& cs = *c->state_;
    if (cs.body == &s) Unplace(cs);
    if (cs.wanted == &s) cs.wanted = nullptr;
  }
  s.children.clear();
  s.rb.setCollisionShape(&s.empty);
  s.compound.reset();
  s.world = nullptr;
  const auto it = std::find(bodies_.begin(), bodies_.end(), &body);
  if (it != bodies_.end()) {
    bodyObjects_.erase(bodyObjects_.begin() + (it - bodies_.begin()));
    bodies_.erase(it);
  }
  dirty_ = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  ColliderState& s = *collider.state_;
  s.world = this;
  s.id = nextId_++;
  s.placement = Placement::None;
  s.body = nullptr;
  s.wanted = nullptr;
  colliders_.push_back(&collider);
  const int layer = collider.gameObject()->layer();
  if ((layer < 0 || layer >= kLayerCount) && !s.warned) {
    s.warned = true;
    LogWarning("{} is on layer {}, outside 0 to 31; its collider acts as on layer 0",
               collider.gameObject()->Path(), layer);
  }
  dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderState& s = *collider.state_;
  Unplace(s);
  s.world = nullptr;
  s.wanted = nullptr;
  std::erase(colliders_, &collider);
  dirty_ = true;
}

void PhysicsWorld::Unplace(ColliderState& s) {
  if (s.placement == Placement::Standalone) {
    world_.removeCollisionObject(s.object.get());
    s.object.reset();
  } else if (s.placement == Placement::Child) {
    BodyState& b = *s.body;
    if (b.single) {
      // The body wears this collider's shape itself: it leaves the world until rebuilt.
      if (b.inWorld) world_.removeRigidBody(&b.rb);
      b.inWorld = false;
      b.rb.setCollisionShape(&b.empty);
      b.proxy.collider = nullptr;
      b.single = false;
    }
    // Bullet moves the last child into the freed slot; the list follows suit.
    const auto index = static_cast<std::size_t>(s.childIndex);
    b.compound->removeChildShapeByIndex(s.childIndex);
    b.children[index] = b.children.back();
    b.children[index]->childIndex = s.childIndex;
    b.children.pop_back();
    if (!b.children.empty()) b.compound->recalculateLocalAabb();
    b.dirty = true;  // mass and inertia change; an empty compound becomes the empty shape
    dirty_ = true;
  }
  s.placement = Placement::None;
  s.body = nullptr;
  s.childIndex = -1;
}

bool PhysicsWorld::CheckPlacements() {
  bool changed = false;
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (StateOf(ResolveBody(*c)) != s.wanted) changed = true;
  }
  return changed;
}

void PhysicsWorld::EnsureBuilt() {
  if (!dirty_) return;
  dirty_ = false;
  // Colliders that belong elsewhere now, changed shape or kind, or whose body changed,
  // come out; their new bodies are rebuilt with them.
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    s.wanted = StateOf(ResolveBody(*c));
    const bool wrongKind = (s.placement == Placement::Child) == c->isTrigger();
    if (s.placement != Placement::None &&
        (s.body != s.wanted || s.shapeDirty || wrongKind || (s.body && s.body->dirty))) {
      Unplace(s);
    }
    if (s.wanted && s.placement == Placement::None && !c->isTrigger()) s.wanted->dirty = true;
  }
  for (Rigidbody* b : bodies_) {
    if (b->state_->dirty) RebuildBody(*b->state_);
  }
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.placement == Placement::None) Place(s, s.wanted);
  }
}

void PhysicsWorld::Place(ColliderState& s, BodyState* body) {
  Collider& c = *s.owner;
  if (c.kind_ == Collider::Kind::Mesh && body) {
    if (!s.warned) {
      s.warned = true;
      LogWarning("MeshCollider on {} moves with a Rigidbody, which a mesh cannot; it is left out",
                 c.gameObject()->Path());
    }
    return;
  }
  if (body && !c.isTrigger()) return;  // a child shape: its body's rebuild places it

  Pose pose;
  Mat4 seen;
  if (body) {
    if (!MatrixBelow(*c.transform(), *body->owner->transform(), &seen)) return;
    const Vec3 bodyScale = body->owner->transform()->lossyScale();
    pose = Decompose(glm::scale(Mat4(1.0f), bodyScale) * seen);
    pose.position -= body->owner->centerOfMass();
  } else {
    seen = c.transform()->localToWorldMatrix();
    pose = Decompose(seen);
  }
  if (s.shapeDirty || !s.shape || pose.scale != s.shapeScale) BuildShape(s, pose.scale);
  if (!s.shape) return;
  s.seen = seen;
  s.seenVersion = c.transform()->worldVersion();

  const Motion motion = body ? MotionOf(*body) : Motion::Static;
  s.proxy = Proxy{&s, body, motion, c.isTrigger()};
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setUserPointer(&s.proxy);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  s.object->setCollisionFlags(flags);
  s.placement = Placement::Standalone;
  s.body = body;
  if (body) {
    s.local = ShapeFrame(pose, c.center());
    s.object->setWorldTransform(body->rb.getWorldTransform() * s.local);
  } else {
    s.object->setWorldTransform(ShapeFrame(pose, c.center()));
  }
  world_.addCollisionObject(s.object.get(), GroupOf(motion), MaskOf(motion));
  // Static ones sleep so the world leaves their bounds alone; followers move every step.
  s.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::RebuildBody(BodyState& b) {
  b.dirty = false;
  if (b.inWorld) world_.removeRigidBody(&b.rb);
  b.inWorld = false;
  for (ColliderState* cs : b.children) {
    cs->placement = Placement::None;
    cs->body = nullptr;
    cs->childIndex = -1;
  }
  b.children.clear();

  Rigidbody& body = *b.owner;
  const Transform& t = *body.transform();
  const Vec3 bodyScale = t.lossyScale();
  const Vec3 com = body.centerOfMass();
  // Without a tree: a body has a handful of children, and the tree's queries allocate.
  auto compound = std::make_unique<btCompoundShape>(false, 4);
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.wanted != &b || c->isTrigger() || s.placement != Placement::None) continue;
    if (c->kind_ == Collider::Kind::Mesh) continue;  // Place() warns about it
    Mat4 below;
    if (!MatrixBelow(*c->transform(), t, &below)) continue;
    Pose pose = Decompose(glm::scale(Mat4(1.0f), bodyScale) * below);
    pose.position -= com;
    if (s.shapeDirty || !s.shape || pose.scale != s.shapeScale) BuildShape(s, pose.scale);
    if (!s.shape) continue;
    s.seen = below;
    s.local = ShapeFrame(pose, c->center());
    compound->addChildShape(s.local, s.shape.get());
    s.placement = Placement::Child;
    s.body = &b;
    s.childIndex = static_cast<int>(b.children.size());
    b.children.push_back(&s);
  }
  b.proxy = Proxy{nullptr, &b, MotionOf(b), false};
  b.single = b.children.size() == 1 && b.children[0]->local == btTransform::getIdentity();
  if (b.single) {
    // One collider at the centre of mass (a cart, a rider): its shape alone, as a compound
    // costs more in every contact and its pairs with other compounds allocate.
    b.rb.setCollisionShape(b.children[0]->shape.get());
    b.proxy.collider = b.children[0];
  } else {
    b.rb.setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&b.empty)
                                              : compound.get());
  }
  b.compound = std::move(compound);
  b.rb.setUserPointer(&b.proxy);
  const Vec3 p = t.position();
  const Quat r = t.rotation();
  const btTransform frame = BodyFrame(p, r, com);
  b.rb.setWorldTransform(frame);
  b.rb.setInterpolationWorldTransform(frame);
  b.pulled = frame;
  b.seenPos = b.prevPos = b.curPos = p;
  b.seenRot = b.prevRot = b.curRot = r;
  b.hasMovePosition = b.hasMoveRotation = false;

  ApplyMassProperties(b);
  const Motion motion = MotionOf(b);
  world_.addRigidBody(&b.rb, GroupOf(motion), MaskOf(motion));
  b.inWorld = true;
  if (motion == Motion::Kinematic) {
    b.rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.rb.forceActivationState(ACTIVE_TAG);
    b.rb.activate(true);
  }
}

void PhysicsWorld::ApplyMassProperties(BodyState& b) {
  Rigidbody& body = *b.owner;
  const RigidbodyConstraints k = body.constraints();
  int flags = b.rb.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (body.isKinematic()) {
    b.rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rb.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    b.rb.setCollisionFlags(flags);
    const float mass = body.mass();
    btVector3 inertia(mass / 6.0f, mass / 6.0f,
                      mass / 6.0f);  // a unit cube, for a body without shapes
    if (!b.children.empty()) b.rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
    b.rb.setMassProps(mass, inertia);
    // A frozen rotation axis has infinite inertia, so neither contacts nor torques turn it.
    btVector3 inverse = b.rb.getInvInertiaDiagLocal();
    if (HasAll(k, RigidbodyConstraints::FreezeRotationX)) inverse.setX(0);
    if (HasAll(k, RigidbodyConstraints::FreezeRotationY)) inverse.setY(0);
    if (HasAll(k, RigidbodyConstraints::FreezeRotationZ)) inverse.setZ(0);
    b.rb.setInvInertiaDiagLocal(inverse);
  }
  b.rb.updateInertiaTensor();
  b.rb.setLinearFactor(btVector3(HasAll(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 HasAll(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 HasAll(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  b.rb.setAngularFactor(HasAll(k, RigidbodyConstraints::FreezeRotation) ? 0.0f : 1.0f);
  // Gyroscopic terms would turn a body about an axis of infinite inertia.
  int rbFlags = BT_DISABLE_WORLD_GRAVITY;
  if ((k & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::None) {
    rbFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  }
  b.rb.setFlags(rbFlags);
  b.rb.setGravity(body.useGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
  b.rb.setFriction(1.0f);  // materials are combined per collider (see dispatcher.cpp)
  b.dampingFor = -1.0f;    // worked out again for the next step
  if (!body.isKinematic()) b.rb.activate(true);
}

}  // namespace engine::physics_detail
