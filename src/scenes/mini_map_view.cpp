/*
 * Builds the minimap's root and its downward-looking camera, leaving the root switched off.
 */
#include "scenes/mini_map_view.h"

#include "engine/core/game_object.h"
#include "race/mini_map_cam.h"
#include "scenes/world/level_parts.h"

namespace scenes {

// The header writes the layer as a plain number; this stops the build if kMiniMapLayer ever moves
// away from it.
static_assert(kRaceViewMask == ~(1 << kMiniMapLayer),
              "the race view leaves out the minimap's layer");

MiniMap BuildMiniMap() {
  MiniMap map;
  map.root = engine::GameObject::Create("MiniMap");
  map.camera = engine::GameObject::Create("MiniMapCamera", &map.root->transform());
  map.camera->transform().SetPosition(engine::Vec3(0.0f, 1500.0f, 0.0f));
  map.camera->transform().SetEulerAngles(engine::Vec3(90.0f, 0.0f, 0.0f));  // north up
  auto* camera = map.camera->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 650.0f;
  camera->nearClipPlane = 10.0f;
  // Seen from 1500 up, the clip planes take in heights from 1490 down to -1500.
  camera->farClipPlane = 3000.0f;
  camera->rect = kMiniMapViewport;
  camera->depth = 20.0f;
  camera->backgroundColor = engine::Vec4(0.25f, 0.35f, 0.25f, 1.0f);
  map.camera->AddComponent<race::MiniMapCam>();
  map.root->SetActive(false);
  return map;
}

}  // namespace scenes
