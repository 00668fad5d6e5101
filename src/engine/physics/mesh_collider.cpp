/*
 * Takes in a triangle mesh, checks its indices and asks for a rebuild of the shape.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  bool ok = triangles.size() % 3 == 0;
  for (int index : triangles)
    ok = ok && index >= 0 && static_cast<std::size_t>(index) < vertices.size();
  if (!ok) {
    LogError(
        "MeshCollider on {}: {} indices into {} vertices do not make whole triangles; the mesh is "
        "empty",
        gameObject() ? gameObject()->Path() : "?", triangles.size(), vertices.size());
    // Both lists go, so a bad mesh replaces the previous one with nothing instead of leaving it in
    // place.
    vertices.clear();
    triangles.clear();
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

}  // namespace engine
