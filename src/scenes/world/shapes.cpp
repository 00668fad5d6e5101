#include "scenes/world/shapes.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/world/solid_mesh.h"

namespace scenes {

using engine::GameObject;
using engine::PrimitiveShape;

GameObject* Shape(std::string name, engine::Transform* parent, PrimitiveShape shape,
                  const Placement& at, const engine::Vec4& color) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->transform().SetLocalPosition(at.position);
  o->transform().SetLocalRotation(at.rotation);
  o->transform().SetLocalScale(at.scale);
  o->AddComponent<engine::MeshRenderer>(shape, color);
  return o;
}

GameObject* TexturedShape(std::string name, engine::Transform* parent, PrimitiveShape shape,
                          const Placement& at, const engine::Vec4& color,
                          const std::string& texture, engine::Vec2 repeat) {
  GameObject* o = Shape(std::move(name), parent, shape, at, color);
  auto* renderer = o->GetComponent<engine::MeshRenderer>();
  renderer->SetTexture(texture);
  renderer->textureScale = repeat;
  return o;
}

GameObject* SolidShape(std::string name, engine::Transform* parent, PrimitiveShape shape,
                       const Placement& at, const engine::Vec4& color, SolidMesh& solids) {
  GameObject* o = Shape(std::move(name), parent, shape, at, color);
  solids.AddShapeOf(*o);
  return o;
}

engine::Quat Yaw(float yawDegrees) {
  return engine::QuatFromEulerDegrees(engine::Vec3(0.0f, yawDegrees, 0.0f));
}

engine::Quat Facing(const engine::Vec3& forward) {
  const float flat = std::hypot(forward.x, forward.z);
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  const float pitch = -glm::degrees(std::atan2(forward.y, flat));
  return engine::QuatFromEulerDegrees(engine::Vec3(pitch, yaw, 0.0f));
}

}  // namespace scenes
