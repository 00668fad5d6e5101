#pragma once
// A capsule: a cylinder with half-ball ends, `height` from end to end along the object's
// axis `direction` (0 = X, 1 = Y, 2 = Z), `radius` round it.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  DV_BEHAVIOUR(CapsuleCollider, Collider)
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  static void Describe(Description<CapsuleCollider>& d);

  float radius() const { return radius_; }
  void SetRadius(float radius);  // above 0; default 0.5
  // End to end, ends included; a height under twice the radius makes a ball.
  float height() const { return height_; }
  void SetHeight(float height);  // 0 or more; default 2
  int direction() const { return direction_; }
  void SetDirection(int axis);  // 0, 1 or 2; default 1 (Y)

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
