/*
 * Static front for the current engine's physics world. Calls look up the world, which is created
 * on first use, and forward to it; without an engine they give a neutral answer, such as no hit,
 * default gravity or zero steps. Layer numbers are checked here, before they reach the world's
 * layer table. The interpolation fraction comes from the engine's clock, not from the world.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/world.h"

namespace engine {

using physics_detail::PhysicsWorld;

namespace {
bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < kLayerCount) return true;
  LogError("{}: layer {} is not between 0 and 31", what, layer);
  return false;
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask layerMask, RaycastHit* hit, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current("Physics.Raycast");
  return w && w->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

float Physics::RayReach(const Collider& collider, const Vec3& origin, const Vec3& direction,
                        float maxDistance) {
  PhysicsWorld* w = PhysicsWorld::Current("Physics.RayReach");
  // With no world the full distance comes back, so a cast cut to this reach is not shortened.
  return w ? w->RayReach(collider, origin, direction, maxDistance) : maxDistance;
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current("Physics.gravity");
  return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) {
  if (PhysicsWorld* w = PhysicsWorld::Current("Physics.SetGravity")) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA, "Physics.IgnoreLayerCollision") ||
      !ValidLayer(layerB, "Physics.IgnoreLayerCollision")) {
    return;
  }
  if (PhysicsWorld* w = PhysicsWorld::Current("Physics.IgnoreLayerCollision")) {
    w->SetLayersCollide(layerA, layerB, !ignore);
  }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // Both must pass before the world is asked: it uses one as an array index and the other as a
  // shift count. A bad first layer ends the test, so just that one is logged.
  if (!ValidLayer(layerA, "Physics.GetIgnoreLayerCollision") ||
      !ValidLayer(layerB, "Physics.GetIgnoreLayerCollision")) {
    return false;
  }
  PhysicsWorld* w = PhysicsWorld::Current("Physics.GetIgnoreLayerCollision");
  return w && !w->LayersCollide(layerA, layerB);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::Current("Physics.queriesHitTriggers");
  // True without a world, matching the setting's default.
  return !w || w->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = PhysicsWorld::Current("Physics.SetQueriesHitTriggers"))
    w->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::Current("Physics.SyncTransforms")) w->SyncTransforms();
}

float Physics::InterpolationAlpha() {
  if (!Engine::HasCurrent()) return 1.0f;
  const TimeState& t = Engine::Current().time();
  if (t.fixedDeltaTime <= 0.0) return 1.0f;
  // With a 0.02 s step, fixedTime 1.00 and time 1.005 give 0.25; the clamp covers a clock that is
  // behind fixedTime or more than a step ahead.
  return static_cast<float>(std::clamp((t.time - t.fixedTime) / t.fixedDeltaTime, 0.0, 1.0));
}

Mat4 Physics::InterpolatedLocalToWorld(const Transform& transform) {
  PhysicsWorld* w = PhysicsWorld::Current("Physics.InterpolatedLocalToWorld");
  return w ? w->InterpolatedLocalToWorld(transform, InterpolationAlpha())
           : transform.localToWorldMatrix();
}

const std::vector<Rigidbody*>& Physics::bodies() {
  // A reference is returned, so the empty list has to outlive the call.
  static const std::vector<Rigidbody*> kNone;
  if (!Engine::HasCurrent()) return kNone;
  return PhysicsWorld::For(Engine::Current()).bodies();
}

std::uint64_t Physics::stepCount() {
  PhysicsWorld* w = PhysicsWorld::Current("Physics.stepCount");
  return w ? w->stepCount() : 0;
}

std::uint64_t Physics::staticPushes() {
  PhysicsWorld* w = PhysicsWorld::Current("Physics.staticPushes");
  return w ? w->staticPushes() : 0;
}

}  // namespace engine
