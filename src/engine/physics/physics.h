#pragma once
// The physics world of the current engine: its settings, ray casts, and the fixed-step clock
// as the renderer needs it.
//
// The world steps once per fixed step (Time::fixedDeltaTime of game time, 0.02 s unless
// changed; none at all while the time scale is 0), right after FixedUpdate. Before a step,
// transforms moved by game code are pushed to their bodies; after it, every body writes its
// pose to its transform, then trigger and collision enter events are delivered. Ray casts see
// the world as the last step (or Physics::SyncTransforms) left it.
//
// Ray casts and triggers: trigger colliders ARE hit by ray casts unless queriesHitTriggers is
// switched off or the cast passes QueryTriggerInteraction::Ignore. A ray never hits a
// collider that contains its origin, so a caster may sit inside its own vehicle. A sensor
// that must see past trigger volumes either leaves their layer out of its mask (the race
// keeps its finish volumes and markers on a layer its rays leave out) or ignores triggers.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One bit per layer of GameObject::layer(), 32 layers.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}

enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::queriesHitTriggers() says
  Ignore,     // triggers are not hit
  Collide,    // triggers are hit
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to; null for static ones
  GameObject* gameObject = nullptr;  // the collider's own object
  Transform* transform = nullptr;    // the collider's own transform
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // surface normal at the hit, facing the ray
  float distance = 0.0f;
};

class Physics {
 public:
  // Rays longer than this are cut to it.
  static constexpr float kMaxRayDistance = 100000.0f;

  // The nearest collider along the ray from `origin` in `direction` (any length but zero)
  // within `maxDistance`, on a layer of `layerMask`. Fills `hit` when given and something
  // was hit. Allocates nothing. Bad input (zero or non-finite direction, non-finite origin,
  // negative distance) is logged and hits nothing.
  static bool Raycast(const Vec3& origin, const Vec3& direction,
                      float maxDistance = kMaxRayDistance, LayerMask layerMask = kAllLayers,
                      RaycastHit* hit = nullptr,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // How far along a ray from `origin` in `direction` (any length but zero) `collider` could
  // be hit at most: to the far side of the box round its shape as the world holds it now,
  // capped at `maxDistance`; negative when the ray passes clear of the box. A ray cast that
  // long finds what the full one would have found whenever that is `collider`. `maxDistance`
  // itself for a collider out of the world or a bad ray (the cast then reports it).
  static float RayReach(const Collider& collider, const Vec3& origin, const Vec3& direction,
                        float maxDistance = kMaxRayDistance);

  // World settings; they last as long as the engine.
  static Vec3 gravity();
  static void SetGravity(const Vec3& gravity);  // default (0, -9.81, 0)
  // Colliders on layers a and b neither touch nor raise events when ignored.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static bool queriesHitTriggers();  // default true
  static void SetQueriesHitTriggers(bool hit);

  // Pushes transforms moved by game code to their bodies and colliders now, instead of at
  // the next step, for a ray cast that must see a teleport of this frame.
  static void SyncTransforms();

  // How far the clock has gone past the last fixed step, as a fraction of a step (0 to 1):
  // (time - fixedTime) / fixedDeltaTime. Draw a body at its InterpolatedPosition(alpha).
  static float InterpolationAlpha();
  // Where to draw `transform`: its world matrix, with the pose of the nearest body at or
  // above it interpolated between the last two steps (for bodies with interpolation on).
  static Mat4 InterpolatedLocalToWorld(const Transform& transform);

  // The bodies registered with the current engine's world (none without an engine), for
  // drawing them where they are between steps without searching the scene.
  static const std::vector<Rigidbody*>& bodies();

  // Steps taken by the current engine's world.
  static std::uint64_t stepCount();
  // Times a static collider was moved in the world because game code moved its transform;
  // for the tests and benchmarks that check unmoved scenery is left alone.
  static std::uint64_t staticPushes();
  // Heap allocations Bullet has made in this process (they bypass operator new; its small
  // blocks are recycled); for the benchmark that holds a steady step to none.
  static std::uint64_t bulletHeapAllocations();
};

}  // namespace engine
