#pragma once
// The race camera behind the bike: `distance` behind and `height` above it, looking at a
// point `lookHeight` above the bike. The heading swings round smoothly after the bike's (so a
// quick steering correction does not shake the view) and the position glides after it.
// Switched on and off with the behaviour's enabled flag.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace kits {

class ChaseCamera : public engine::Behaviour {
  DV_BEHAVIOUR(ChaseCamera, engine::Behaviour)
 public:
  static void Describe(engine::Description<ChaseCamera>& d);

  engine::Ref<engine::Transform> target;
  float distance = 70.0f;
  float height = 25.0f;
  float lookHeight = 8.0f;
  // Per second: how quickly the heading and the position close on the bike's.
  float headingDamping = 3.0f;
  float positionDamping = 8.0f;

  void OnEnable() override;
  void LateUpdate() override;
  // Jumps behind the target at once.
  void SnapToTarget();
  engine::Vec3 DesiredPosition() const;

 private:
  float TargetHeading() const;  // radians about +Y, 0 along +Z
  void LookAtTarget();

  float heading_ = 0.0f;
  bool placed_ = false;
};

}  // namespace kits
