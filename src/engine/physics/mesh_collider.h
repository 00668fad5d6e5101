#pragma once
// A triangle mesh for roads, ramps and scenery: static only (a mesh on a body is left out of
// the world with a warning). Triangles are hit from both sides.

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
  DV_BEHAVIOUR(MeshCollider, Collider)
 public:
  MeshCollider() : Collider(Kind::Mesh) {}

  // Vertices in the object's own space; three indices per triangle. Indices out of range,
  // or a count not a multiple of three, leave the mesh empty with an error in the log.
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
