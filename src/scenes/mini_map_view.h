#pragma once
// The minimap: a camera high above the raced bike looking straight down, drawn into a corner
// of the screen over the race view; it shows the marks (the bike's arrow, the train's bar)
// that only it sees. The race controller switches the whole minimap on when the race scene is
// created and hides its camera while paused and at the finish.
//
//   MiniMap            (inactive until the race controller shows it)
//     MiniMapCamera    Camera, MiniMapCam: follows the object tagged "PlayerArrow"

#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace scenes {

inline constexpr engine::ViewportRect kMiniMapViewport{0.012f, 0.6f, 0.19f, 0.36f};
// Cameras that draw the race itself leave the minimap's marks out.
inline constexpr int kRaceViewMask = ~(1 << 10);

struct MiniMap {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> camera;
};

MiniMap BuildMiniMap();

}  // namespace scenes
