#pragma once
// The solid scenery of a level gathered into one static triangle mesh: every tree trunk, rock
// and obstacle a rider can bump into, as boxes. One collider for a thousand things keeps the
// physics step as quick on a forest level as on a desert one.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

class SolidMesh {
 public:
  // A box filling the unit primitive of `shape` (the box itself, or the block inside a ball,
  // cylinder or capsule), as the object stands in the world now.
  void AddShapeOf(const engine::GameObject& shape);
  // A box of `size` centred at `centre`, turned by `rotation`, in world space.
  void AddBox(const engine::Vec3& centre, const engine::Vec3& size, const engine::Quat& rotation);
  bool empty() const { return vertices_.empty(); }
  int boxes() const { return static_cast<int>(vertices_.size() / 8); }

  // The collider, on its own object on `layer`; null when nothing was added.
  engine::GameObject* Build(std::string name, engine::Transform* parent, int layer);

 private:
  void AddCorners(const engine::Mat4& boxToWorld);
  std::vector<engine::Vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace scenes
