#pragma once
// A ball of `radius` (scaled by the largest axis of the object's scale).

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
  DV_BEHAVIOUR(SphereCollider, Collider)
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  static void Describe(Description<SphereCollider>& d);

  float radius() const { return radius_; }
  void SetRadius(float radius);  // above 0; default 0.5

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
