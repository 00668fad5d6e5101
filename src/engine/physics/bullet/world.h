#pragma once
// The Bullet world behind the physics components of one engine: registration, the fixed
// step, contact tracking and queries. Created on first use and destroyed with its engine.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/bullet/contacts.h"
#include "engine/physics/bullet/dispatcher.h"
#include "engine/physics/bullet/state.h"
#include "engine/physics/physics.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Physics;
  // The world of `engine`, created on first use; it steps at every fixed step.
  static PhysicsWorld& For(Engine& engine);
  // The world of the current engine, or null (logged) when there is no engine.
  static PhysicsWorld* Current(const char* what);

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void MarkDirty() { dirty_ = true; }
  // Brings the Bullet world in line with the registered components after any change.
  void EnsureBuilt();

  void Step();
  void OnFrame() override { Step(); }
  void SyncTransforms();
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
               RaycastHit* hit, QueryTriggerInteraction triggers);
  float RayReach(const Collider& collider, const Vec3& origin, const Vec3& direction,
                 float maxDistance);

  const Vec3& gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const {
    return (layerMatrix_[static_cast<std::size_t>(a)] >> b) & 1u;
  }
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  std::uint64_t stepCount() const { return steps_; }
  std::uint64_t staticPushes() const { return staticPushes_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }
  Engine& engine() { return engine_; }

  // The registered body on `object`, or null.
  Rigidbody* BodyOn(const GameObject* object) const;
  // The nearest registered body at or above the collider's object.
  Rigidbody* ResolveBody(const Collider& collider) const;

  // The layer a collider is on, 0 for a layer out of range.
  static int LayerOf(const ColliderState& c);
  // Where to draw a transform (see Physics::InterpolatedLocalToWorld).
  Mat4 InterpolatedLocalToWorld(const Transform& t, float alpha) const;
  // Applies mass, drag, gravity and constraints of a built body at once.
  void ApplyMassProperties(BodyState& b);

 private:
  static BodyState* StateOf(Rigidbody* b);

  // Building.
  void Place(ColliderState& c, BodyState* body);
  void Unplace(ColliderState& c);
  void RebuildBody(BodyState& b);
  void BuildShape(ColliderState& c, const Vec3& scale);
  bool CheckPlacements();  // whether a collider now belongs elsewhere

  // Stepping.
  void PushPoses(bool forStep);
  void PushBody(BodyState& b, bool forStep);
  void PrepareBody(BodyState& b, float dt);
  void PushStatic(ColliderState& c);
  void PushChildren(BodyState& b);
  void PushAttached(ColliderState& c);
  void FollowBody(ColliderState& c);
  void PullBodies();
  void HoldConstraints(BodyState& b);

  Engine& engine_;
  btDefaultCollisionConfiguration config_;
  Dispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;

  std::vector<Rigidbody*> bodies_;
  std::vector<const GameObject*> bodyObjects_;  // the objects of bodies_, for quick lookups
  std::vector<Collider*> colliders_;
  std::uint32_t nextId_ = 1;
  bool dirty_ = false;
  std::uint64_t steps_ = 0;
  std::uint64_t staticPushes_ = 0;  // static colliders moved in Bullet after game code moved them

  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, kLayerCount> layerMatrix_;
  bool queriesHitTriggers_ = true;

  // Reused every step, so a steady step allocates nothing.
  std::vector<BodyState*> writeOrder_;
  ContactTracker contacts_;
};

}  // namespace engine::physics_detail
