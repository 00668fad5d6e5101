/*
 * Start launches a single delayed tag lookup, and Update copies the found object's x and z to the
 * camera.
 */
#include "race/mini_map_cam.h"

#include "engine/core/description.h"
#include "race/scene_object.h"

namespace race {

void MiniMapCam::Describe(engine::Description<MiniMapCam>& d) {
  d.Field("target", &MiniMapCam::target);
}

void MiniMapCam::Start() {
  StartCoroutine(FindTarget());
}

engine::Coroutine MiniMapCam::FindTarget() {
  co_await engine::WaitForSeconds(0.1f);
  target = engine::GameObject::FindWithTag("PlayerArrow");
}

void MiniMapCam::Update() {
  // Covers the frames before FindTarget has finished as well as a target that is gone.
  if (!race::Exists(target)) return;
  const engine::Vec3 followed = target->transform().position();
  engine::Vec3 p = transform()->position();
  p.x = followed.x;
  p.z = followed.z;
  transform()->SetPosition(p);
}

}  // namespace race
