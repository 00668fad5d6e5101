#pragma once
// Where on the ground a mesh collider has triangles at all: a grid of cells over the mesh's
// own X and Z, each marked when a triangle's box reaches into it. A short ray over unmarked
// cells cannot hit the mesh, so its tree need not be walked.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class MeshFootprint {
 public:
  // Call for every triangle, then Build; corners are in the mesh's own frame.
  void Add(const btVector3& a, const btVector3& b, const btVector3& c);
  void Build();
  // Nothing to go by (no triangles, or triangles nearly everywhere): every query may touch.
  bool empty() const;
  // Whether a triangle's box, widened a little for rounding, may reach into the rectangle
  // [minX, maxX] x [minZ, maxZ]. True when the rectangle spans too many cells to look at.
  bool MayTouch(float minX, float minZ, float maxX, float maxZ) const;
  // The same for a ray from `from` to `to` and for a box, both in the world, the mesh standing
  // at `frame`.
  bool MayTouchRay(const btTransform& frame, const btVector3& from, const btVector3& to) const;
  bool MayTouchBox(const btTransform& frame, const btVector3& lo, const btVector3& hi) const;

 private:
  struct Box {
    float minX, minZ, maxX, maxZ;
  };
  void Mark(const Box& box);
  int CellX(float x) const;
  int CellZ(float z) const;

  std::vector<Box> boxes_;  // until Build
  float x0_ = 0.0f, z0_ = 0.0f, cell_ = 1.0f, invCell_ = 1.0f;
  int nx_ = 0, nz_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace engine::physics_detail
