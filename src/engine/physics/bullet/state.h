#pragma once
// What the world keeps per collider and per body, and what it hangs on every Bullet object.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bullet/footprint.h"
#include "engine/physics/bullet/mesh_tree.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

class PhysicsWorld;
struct BodyState;
struct ColliderState;

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// The user pointer of every Bullet object we add. A body's object stands for all the
// colliders in its compound shape (told apart by child index); any other object stands for
// exactly one collider.
struct Proxy {
  ColliderState* collider = nullptr;  // null for a body's compound
  BodyState* body = nullptr;          // the body the object belongs to or follows
  Motion motion = Motion::Static;
  bool trigger = false;
  // Whether a behaviour would hear this object's trigger entries, as last worked out, and
  // the count of trigger hearers added in the process when it was (0: not yet).
  mutable bool heard = true;
  mutable std::uint64_t heardAt = 0;
};

enum class Placement : std::uint8_t {
  None,        // not in the Bullet world (no shape, unsupported, or waiting for a rebuild)
  Standalone,  // an object of its own: static colliders and every trigger
  Child,       // a child shape of its body's compound
};

struct ColliderState {
  explicit ColliderState(Collider& c) : owner(&c) {}
  Collider* owner;
  PhysicsWorld* world = nullptr;  // set while registered
  std::uint32_t id = 0;           // fresh at every registration

  std::unique_ptr<MeshTree> tree;            // a mesh shape's tree, outlives the shape
  std::unique_ptr<btCollisionShape> shape;   // built with the object's scale applied
  std::unique_ptr<btTriangleMesh> mesh;      // the triangles of a mesh shape
  std::unique_ptr<MeshFootprint> footprint;  // where a mesh shape has triangles
  Vec3 shapeScale{0.0f};
  bool shapeDirty = true;

  Placement placement = Placement::None;
  BodyState* body = nullptr;    // the body it belongs to or follows
  BodyState* wanted = nullptr;  // the body it should belong to, as the last build found
  int childIndex = -1;
  std::unique_ptr<btCollisionObject> object;  // Standalone only
  Proxy proxy;
  btTransform local = btTransform::getIdentity();  // pose in the body's frame (attached)
  Mat4 seen{0.0f};  // world matrix (static) or matrix below the body (attached) last used
  std::uint64_t seenVersion = 0;  // the transform's world version along with `seen` (static)
  bool warned = false;
};

struct BodyState {
  explicit BodyState(Rigidbody& b);
  Rigidbody* owner;
  PhysicsWorld* world = nullptr;  // set while registered

  btEmptyShape empty;  // the shape of a body without colliders
  std::unique_ptr<btCompoundShape> compound;
  btRigidBody rb;
  std::vector<ColliderState*> children;  // in compound order
  Proxy proxy;
  bool inWorld = false;
  bool dirty = true;    // rebuild before the next step or query
  bool single = false;  // the body wears its only collider's shape instead of the compound

  Vec3 seenPos{0.0f};  // the transform as last pushed or written
  Quat seenRot{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 prevPos{0.0f}, curPos{0.0f};  // poses of the last two steps, for drawing
  Quat prevRot{1.0f, 0.0f, 0.0f, 0.0f}, curRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool hasMovePosition = false, hasMoveRotation = false;
  Vec3 movePosition{0.0f};
  Quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 pendingAngularAcceleration{0.0f};
  bool writeBack = false;  // a kinematic body moved by MovePosition/MoveRotation this step
  btTransform pulled = btTransform::getIdentity();  // the Bullet pose last written to the transform
  btTransform preStep = btTransform::getIdentity();
  Vec3 preStepVelocity{0.0f};
  float dampingFor = -1.0f;  // the step length the damping factors were worked out for
  int depth = 0;             // in the hierarchy, for writing parents before children
};

}  // namespace engine::physics_detail
