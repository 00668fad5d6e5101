// Bullet shapes for the collider kinds, with the object's scale baked in.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics_detail {

namespace {

// Bullet keeps a thin margin inside boxes; it must stay well below the box's own size.
constexpr float kBoxMargin = 0.04f;
// Flat or zero-sized shapes (a finish line drawn as a plane, an object scaled to 0) confuse
// the contact solver; they get this much thickness instead.
constexpr float kThinnest = 0.001f;

std::unique_ptr<btCollisionShape> BoxShape(const BoxCollider& box, const Vec3& scale) {
  const Vec3 half = glm::max(0.5f * glm::abs(box.size() * scale), Vec3(kThinnest));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  shape->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return shape;
}

std::unique_ptr<btCollisionShape> SphereShape(const SphereCollider& sphere, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(
      std::max(kThinnest, sphere.radius() * std::max({s.x, s.y, s.z})));
}

std::unique_ptr<btCollisionShape> CapsuleShape(const CapsuleCollider& capsule, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  const int axis = capsule.direction();
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = std::max(kThinnest, capsule.radius() * across);
  const float cylinder = std::max(0.0f, capsule.height() * s[axis] - 2.0f * radius);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace

void PhysicsWorld::BuildShape(ColliderState& s, const Vec3& scale) {
  s.shape.reset();
  s.tree.reset();
  s.mesh.reset();
  s.footprint.reset();
  s.shapeScale = scale;
  s.shapeDirty = false;
  Collider& c = *s.owner;
  switch (c.kind_) {
    case Collider::Kind::Box:
      s.shape = BoxShape(static_cast<const BoxCollider&>(c), scale);
      break;
    case Collider::Kind::Sphere:
      s.shape = SphereShape(static_cast<const SphereCollider&>(c), scale);
      break;
    case Collider::Kind::Capsule:
      s.shape = CapsuleShape(static_cast<const CapsuleCollider&>(c), scale);
      break;
    case Collider::Kind::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(c);
      if (mesh.triangles().empty()) break;  // nothing to collide with
      s.mesh = std::make_unique<btTriangleMesh>();
      const auto& v = mesh.vertices();
      const auto& t = mesh.triangles();
      // The box round the triangles, found here in one pass: Bullet would otherwise find it
      // with six passes over them (one per axis and side), giving the same box.
      btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
      MeshFootprint footprint;
      auto tree = std::make_unique<MeshTree>();
      for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const btVector3 corners[3] = {ToBt(v[static_cast<std::size_t>(t[i])] * scale),
                                      ToBt(v[static_cast<std::size_t>(t[i + 1])] * scale),
                                      ToBt(v[static_cast<std::size_t>(t[i + 2])] * scale)};
        for (const btVector3& p : corners) {
          lo.setMin(p);
          hi.setMax(p);
        }
        s.mesh->addTriangle(corners[0], corners[1], corners[2]);
        footprint.Add(corners[0], corners[1], corners[2]);
        tree->Add(corners[0], corners[1], corners[2]);
      }
      footprint.Build();
      if (!footprint.empty()) s.footprint = std::make_unique<MeshFootprint>(std::move(footprint));
      s.mesh->setPremadeAabb(lo, hi);
      // Plain tree nodes, not quantised: the tree builds in about half the time and rays walk
      // it a little faster, for 64 bytes a node instead of 16 (2.4 MB more on the largest level).
      tree->Build(*s.mesh);
      auto meshShape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), false, false);
      meshShape->setOptimizedBvh(tree.get());
      s.tree = std::move(tree);
      s.shape = std::move(meshShape);
      break;
    }
  }
  if (s.shape) s.shape->setUserPointer(&s);
}

}  // namespace engine::physics_detail
