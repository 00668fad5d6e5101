#pragma once
// A box, `size` along the object's own axes (scaled by the object's scale).

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  DV_BEHAVIOUR(BoxCollider, Collider)
 public:
  BoxCollider() : Collider(Kind::Box) {}
  static void Describe(Description<BoxCollider>& d);

  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);  // each side 0 or more; default 1 × 1 × 1

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
