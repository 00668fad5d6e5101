#pragma once
// Keeps the camera at `height` above its target and `distance` behind it, looking at it; a
// negative distance puts the camera in front of the target, looking back at it. "Behind"
// follows the target's heading on the ground, so a pitching or rolling target does not swing
// the camera round. The camera glides to its place; damping 0 places it at once.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace kits {

class CameraFollow : public engine::Behaviour {
  DV_BEHAVIOUR(CameraFollow, engine::Behaviour)
 public:
  static void Describe(engine::Description<CameraFollow>& d);

  engine::Ref<engine::Transform> target;
  float height = 2.0f;
  float distance = 6.0f;
  // Multiplies height and distance, so scene data written in metres fits a world of
  // kUnitsPerMetre units to the metre.
  float scale = 1.0f;
  // How quickly the camera closes on its place, per second.
  float damping = 4.0f;

  void LateUpdate() override;
  // Jumps to the place the camera is gliding to.
  void SnapToTarget();
  // Where the camera is heading for now.
  engine::Vec3 DesiredPosition() const;

 private:
  engine::Vec3 FlatForward() const;
  void LookAtTarget();
  mutable engine::Vec3 lastForward_{0.0f, 0.0f, 1.0f};
};

}  // namespace kits
