// The fixed step: transforms in, Bullet's step, poses out, then the step's enter events.

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/freeze.h"
#include "engine/physics/bullet/poses.h"
#include "engine/physics/bullet/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

bool Frozen(RigidbodyConstraints set, RigidbodyConstraints axis) {
  return HasAll(set, axis);
}

// Velocity shrinks by 1 / (1 + drag × dt) per step; Bullet's damping d shrinks it by
// (1 - d)^dt, so d = 1 - (1 / (1 + drag × dt))^(1 / dt).
float DampingFor(float drag, float dt) {
  if (drag <= 0.0f) return 0.0f;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// The part of the rotation `q` about the unit `axis`.
Quat Twist(const Quat& q, const Vec3& axis) {
  const Vec3 v(q.x, q.y, q.z);
  const Vec3 along = glm::dot(v, axis) * axis;
  const Quat twist(q.w, along.x, along.y, along.z);
  const float n = glm::length(twist);
  return n > 1e-9f ? twist / n : QuatIdentity();
}

// A rotation delta in the body's own axes, with the turns about frozen axes taken out.
Quat FreeRotation(const Quat& delta, bool fx, bool fy, bool fz) {
  const int frozen = int(fx) + int(fy) + int(fz);
  if (frozen == 0) return delta;
  if (frozen == 3) return QuatIdentity();
  if (frozen == 2) return Twist(delta, fx ? (fy ? Vec3(0, 0, 1) : Vec3(0, 1, 0)) : Vec3(1, 0, 0));
  const Vec3 axis = fx ? Vec3(1, 0, 0) : (fy ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
  return glm::normalize(delta * glm::inverse(Twist(delta, axis)));
}

int DepthOf(const Transform* t) {
  int depth = 0;
  for (const Transform* at = t->parent(); at; at = at->parent()) ++depth;
  return depth;
}

}  // namespace

void PhysicsWorld::Step() {
  const float dt = static_cast<float>(engine_.time().fixedDeltaTime);
  if (CheckPlacements()) dirty_ = true;
  EnsureBuilt();
  PushPoses(true);
  EnsureBuilt();  // a scale that changed above rebuilds its shape
  for (Rigidbody* b : bodies_) {
    if (b->state_->inWorld) PrepareBody(*b->state_, dt);
  }
  world_.stepSimulation(dt, 1, dt);
  ++steps_;
  PullBodies();
  contacts_.Collect(dispatcher_);
  contacts_.Deliver();
}

void PhysicsWorld::SyncTransforms() {
  if (CheckPlacements()) dirty_ = true;
  EnsureBuilt();
  PushPoses(false);
  EnsureBuilt();
  world_.updateAabbs();
}

void PhysicsWorld::PushPoses(bool forStep) {
  for (Rigidbody* b : bodies_) {
    if (b->state_->inWorld) PushBody(*b->state_, forStep);
  }
  for (Rigidbody* b : bodies_) {
    if (b->state_->inWorld) PushChildren(*b->state_);
  }
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.placement != Placement::Standalone) continue;
    if (s.body) {
      PushAttached(s);
    } else {
      PushStatic(s);
    }
  }
}

// Game code moved the transform: a dynamic body jumps there, a kinematic one travels there
// during the step (Bullet gives it the velocity of that move).
void PhysicsWorld::PushBody(BodyState& b, bool forStep) {
  Rigidbody& body = *b.owner;
  const Transform& t = *body.transform();
  const Vec3 com = body.centerOfMass();
  const bool kinematic = body.isKinematic();
  b.writeBack = false;
  if (forStep && (b.hasMovePosition || b.hasMoveRotation)) {
    Vec3 p;
    Quat r;
    ObjectPose(b.rb.getWorldTransform(), com, &p, &r);
    if (b.hasMovePosition) p = b.movePosition;
    if (b.hasMoveRotation) r = b.moveRotation;
    b.hasMovePosition = b.hasMoveRotation = false;
    b.rb.setWorldTransform(BodyFrame(p, r, com));
    if (!kinematic) b.rb.setInterpolationWorldTransform(b.rb.getWorldTransform());
    b.rb.activate(true);
    b.writeBack = true;
    return;
  }
  const Vec3 p = t.position();
  const Quat r = t.rotation();
  if (p == b.seenPos && r == b.seenRot) return;
  const btTransform frame = BodyFrame(p, r, com);
  b.rb.setWorldTransform(frame);
  b.seenPos = p;
  b.seenRot = r;
  if (!kinematic) {
    b.rb.setInterpolationWorldTransform(frame);
    b.rb.activate(true);
    b.pulled = frame;
    b.prevPos = b.curPos = p;  // a teleport is not drawn as a sweep
    b.prevRot = b.curRot = r;
  }
}

void PhysicsWorld::PrepareBody(BodyState& b, float dt) {
  Rigidbody& body = *b.owner;
  b.prevPos = b.curPos;
  b.prevRot = b.curRot;
  if (body.isKinematic()) return;
  if (b.dampingFor != dt) {
    b.rb.setDamping(DampingFor(body.drag(), dt), DampingFor(body.angularDrag(), dt));
    b.dampingFor = dt;
  }
  const RigidbodyConstraints k = body.constraints();
  btVector3 w = b.rb.getAngularVelocity();
  if (b.pendingAngularAcceleration != Vec3(0.0f)) {
    w += ToBt(b.pendingAngularAcceleration * dt);
    b.pendingAngularAcceleration = Vec3(0.0f);
  }
  if (k != RigidbodyConstraints::None) {
    b.rb.setLinearVelocity(FreeLinearVelocity(b.rb.getLinearVelocity(), k));
    w = FreeAngularVelocity(w, b.rb.getWorldTransform().getBasis(), k);
  }
  b.rb.setAngularVelocity(w);
  b.preStep = b.rb.getWorldTransform();
  b.preStepVelocity = ToVec3(b.rb.getLinearVelocity());
}

// A child collider moved within its body (an animated part): its place in the compound.
void PhysicsWorld::PushChildren(BodyState& b) {
  const Transform& bodyTransform = *b.owner->transform();
  bool moved = false;
  for (ColliderState* s : b.children) {
    Mat4 below;
    if (!MatrixBelow(*s->owner->transform(), bodyTransform, &below)) {
      dirty_ = true;  // no longer under its body: the next build moves it
      continue;
    }
    if (below == s->seen) continue;
    s->seen = below;
    Pose pose = Decompose(glm::scale(Mat4(1.0f), bodyTransform.lossyScale()) * below);
    if (pose.scale != s->shapeScale) {
      s->shapeDirty = true;
      b.dirty = true;
      dirty_ = true;
      continue;
    }
    pose.position -= b.owner->centerOfMass();
    s->local = ShapeFrame(pose, s->owner->center());
    if (b.single) {
      b.dirty = true;  // off centre now: it needs the compound
      dirty_ = true;
      continue;
    }
    b.compound->updateChildTransform(s->childIndex, s->local, false);
    moved = true;
  }
  if (moved) b.compound->recalculateLocalAabb();
}

void PhysicsWorld::PushAttached(ColliderState& s) {
  const Transform& bodyTransform = *s.body->owner->transform();
  Mat4 below;
  if (!MatrixBelow(*s.owner->transform(), bodyTransform, &below)) {
    dirty_ = true;
    return;
  }
  if (below != s.seen) {
    s.seen = below;
    Pose pose = Decompose(glm::scale(Mat4(1.0f), bodyTransform.lossyScale()) * below);
    if (pose.scale != s.shapeScale) {
      s.shapeDirty = true;
      dirty_ = true;
      return;
    }
    pose.position -= s.body->owner->centerOfMass();
    s.local = ShapeFrame(pose, s.owner->center());
  }
  FollowBody(s);
}

void PhysicsWorld::FollowBody(ColliderState& s) {
  s.object->setWorldTransform(s.body->rb.getWorldTransform() * s.local);
}

// Most of a level never moves: a static collider whose transform has not changed since it
// was last pushed costs one comparison.
void PhysicsWorld::PushStatic(ColliderState& s) {
  const Transform& t = *s.owner->transform();
  if (t.worldVersion() == s.seenVersion) return;
  const Mat4 m = t.localToWorldMatrix();
  s.seenVersion = t.worldVersion();
  if (m == s.seen) return;
  s.seen = m;
  ++staticPushes_;
  const Pose pose = Decompose(m);
  if (pose.scale != s.shapeScale) {
    s.shapeDirty = true;
    dirty_ = true;
    return;
  }
  s.object->setWorldTransform(ShapeFrame(pose, s.owner->center()));
  world_.updateSingleAabb(s.object.get());
}

void PhysicsWorld::HoldConstraints(BodyState& b) {
  const RigidbodyConstraints k = b.owner->constraints();
  btTransform frame = b.rb.getWorldTransform();
  bool moved = false;
  if (k != RigidbodyConstraints::None) {
    // Bullet's factors stop frozen axes; this takes out what rounding lets through.
    btVector3 origin = frame.getOrigin();
    const btVector3& before = b.preStep.getOrigin();
    for (int axis = 0; axis < 3; ++axis) {
      const auto flag = static_cast<RigidbodyConstraints>(2u << axis);
      if (Frozen(k, flag) && origin[axis] != before[axis]) {
        origin[axis] = before[axis];
        moved = true;
      }
    }
    frame.setOrigin(origin);
    const bool fx = Frozen(k, RigidbodyConstraints::FreezeRotationX);
    const bool fy = Frozen(k, RigidbodyConstraints::FreezeRotationY);
    const bool fz = Frozen(k, RigidbodyConstraints::FreezeRotationZ);
    if (fx || fy || fz) {
      const Quat q0 = ToQuat(b.preStep.getRotation());
      const Quat q1 = ToQuat(frame.getRotation());
      const Quat held = glm::normalize(q0 * FreeRotation(glm::inverse(q0) * q1, fx, fy, fz));
      frame.setRotation(ToBt(held));
      moved = true;
    }
    if (moved) {
      b.rb.setWorldTransform(frame);
      b.rb.setInterpolationWorldTransform(frame);
    }
    b.rb.setLinearVelocity(FreeLinearVelocity(b.rb.getLinearVelocity(), k));
    if (fx || fy || fz) {
      b.rb.setAngularVelocity(FreeAngularVelocity(b.rb.getAngularVelocity(), frame.getBasis(), k));
    }
  }
  const float maxW = b.owner->maxAngularVelocity();
  const btScalar w = b.rb.getAngularVelocity().length();
  if (w > maxW && w > 0) b.rb.setAngularVelocity(b.rb.getAngularVelocity() * (maxW / w));
}

// Bodies write their poses to their transforms, parents before children, so a child body
// below a moving parent lands where the step put it.
void PhysicsWorld::PullBodies() {
  writeOrder_.clear();
  for (Rigidbody* b : bodies_) {
    BodyState& s = *b->state_;
    if (!s.inWorld) continue;
    s.depth = DepthOf(b->transform());
    auto at = writeOrder_.end();
    while (at != writeOrder_.begin() && (*(at - 1))->depth > s.depth) --at;
    writeOrder_.insert(at, &s);
  }
  for (BodyState* b : writeOrder_) {
    Rigidbody& body = *b->owner;
    const bool kinematic = body.isKinematic();
    if (!kinematic) HoldConstraints(*b);
    const btTransform& frame = b->rb.getWorldTransform();
    if ((kinematic && !b->writeBack) || frame == b->pulled) {
      b->curPos = b->seenPos;
      b->curRot = b->seenRot;
      continue;
    }
    b->pulled = frame;
    Vec3 p;
    Quat r;
    ObjectPose(frame, body.centerOfMass(), &p, &r);
    Transform& t = *body.transform();
    t.SetPosition(p);
    t.SetRotation(r);
    b->seenPos = b->curPos = t.position();
    b->seenRot = b->curRot = t.rotation();
  }
  // Triggers riding on bodies follow at once, so queries before the next step see them there.
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.placement == Placement::Standalone && s.body) FollowBody(s);
  }
  // Only dynamic bodies, and what rides on them, moved in the step; the step brought every
  // other box up to date when it began. In Bullet's order, as its own pass would.
  const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    const auto* proxy = static_cast<const Proxy*>(o->getUserPointer());
    if (o->isActive() && proxy && proxy->motion == Motion::Dynamic) world_.updateSingleAabb(o);
  }
}

Mat4 PhysicsWorld::InterpolatedLocalToWorld(const Transform& t, float alpha) const {
  for (const Transform* at = &t; at; at = at->parent()) {
    Rigidbody* body = BodyOn(at->gameObject());
    if (!body) continue;
    const BodyState& b = *body->state_;
    if (!body->interpolate() || !b.inWorld) break;
    // Moved by game code since the last step: drawn where it is now.
    if (at->position() != b.seenPos || at->rotation() != b.seenRot) break;
    const Vec3 p = glm::mix(b.prevPos, b.curPos, alpha);
    const Quat r = glm::slerp(b.prevRot, b.curRot, alpha);
    Mat4 m = glm::translate(Mat4(1.0f), p) * glm::mat4_cast(r) *
             glm::scale(Mat4(1.0f), at->lossyScale());
    Mat4 below;
    MatrixBelow(t, *at, &below);
    return m * below;
  }
  return t.localToWorldMatrix();
}

}  // namespace engine::physics_detail
