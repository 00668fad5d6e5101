/*
 * Gives the cameras on this object the raced bike as their target. The lookup waits for Start
 * because GameManager activates the chosen bike in Awake.
 */
#include "race/camera_rig.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kits/camera/camera_follow.h"
#include "kits/camera/chase_camera.h"

namespace race {

void CameraRig::Start() {
  engine::GameObject* bike = engine::GameObject::FindWithTag("PlayerBike");
  if (!bike) {
    engine::LogWarning("CameraRig on {}: no bike in the race; the camera has nothing to follow",
                       gameObject()->Path());
    return;
  }
  // Either camera may be absent; each one present gets the same target.
  if (auto* chase = gameObject()->GetComponent<kits::ChaseCamera>())
    chase->target = &bike->transform();
  if (auto* follow = gameObject()->GetComponent<kits::CameraFollow>())
    follow->target = &bike->transform();
}

}  // namespace race
