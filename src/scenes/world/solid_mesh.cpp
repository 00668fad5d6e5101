#include "scenes/world/solid_mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {

using engine::Vec3;

namespace {
// Corners of the unit cube, and its twelve triangles.
constexpr float kCorners[8][3] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                  {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                  {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
constexpr int kFaces[36] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                            3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
}  // namespace

void SolidMesh::AddCorners(const engine::Mat4& boxToWorld) {
  const int base = static_cast<int>(vertices_.size());
  for (const auto& c : kCorners)
    vertices_.push_back(Vec3(boxToWorld * engine::Vec4(c[0], c[1], c[2], 1.0f)));
  for (int k : kFaces) triangles_.push_back(base + k);
}

void SolidMesh::AddShapeOf(const engine::GameObject& shape) {
  engine::Mat4 m = shape.transform().localToWorldMatrix();
  const auto* renderer = shape.GetComponent<engine::MeshRenderer>();
  switch (renderer ? renderer->shape : engine::PrimitiveShape::Box) {
    case engine::PrimitiveShape::Sphere:
      m = glm::scale(m, Vec3(0.8f));
      break;
    case engine::PrimitiveShape::Cylinder:
    case engine::PrimitiveShape::Capsule:
      m = glm::scale(m, Vec3(0.85f, 2.0f, 0.85f));  // these primitives are two units tall
      break;
    default:
      break;
  }
  AddCorners(m);
}

void SolidMesh::AddBox(const Vec3& centre, const Vec3& size, const engine::Quat& rotation) {
  engine::Mat4 m = glm::translate(engine::Mat4(1.0f), centre) * glm::mat4_cast(rotation);
  AddCorners(glm::scale(m, size));
}

engine::GameObject* SolidMesh::Build(std::string name, engine::Transform* parent, int layer) {
  if (empty()) return nullptr;
  engine::GameObject* o = engine::GameObject::Create(std::move(name), parent);
  o->SetLayer(layer);
  o->AddComponent<engine::MeshCollider>()->SetMesh(std::move(vertices_), std::move(triangles_));
  vertices_.clear();
  triangles_.clear();
  return o;
}

}  // namespace scenes
