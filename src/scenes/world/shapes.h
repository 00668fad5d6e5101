#pragma once
// Scene builders make everything they show from coloured primitive shapes: a shape is an
// object with a MeshRenderer, placed, turned and scaled (a box of scale (2, 3, 4) is 2 × 3 × 4
// units). Solid shapes add a matching static collider.

#include <string>

#include "engine/core/math.h"
#include "engine/render/primitive_mesh.h"

namespace engine {
class GameObject;
class Transform;
class MeshRenderer;
}  // namespace engine

namespace scenes {

class SolidMesh;

struct Placement {
  engine::Vec3 position{0.0f};
  engine::Vec3 scale{1.0f};
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

engine::GameObject* Shape(std::string name, engine::Transform* parent, engine::PrimitiveShape shape,
                          const Placement& at, const engine::Vec4& color);
// The same with a texture repeated `repeat` times across each face.
engine::GameObject* TexturedShape(std::string name, engine::Transform* parent,
                                  engine::PrimitiveShape shape, const Placement& at,
                                  const engine::Vec4& color, const std::string& texture,
                                  engine::Vec2 repeat);
// A shape the bike bumps into: drawn, and added to the level's solid mesh as it stands now
// (so its parents must already be placed).
engine::GameObject* SolidShape(std::string name, engine::Transform* parent,
                               engine::PrimitiveShape shape, const Placement& at,
                               const engine::Vec4& color, SolidMesh& solids);

// Turned about the vertical by `yawDegrees` (0 faces +Z, 90 faces +X).
engine::Quat Yaw(float yawDegrees);
// Facing along `forward` (any length), its up as near world up as the direction allows.
engine::Quat Facing(const engine::Vec3& forward);

}  // namespace scenes
