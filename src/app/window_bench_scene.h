#pragma once
// The renderer's own scene, for measuring and for the window's smoke test: a railway and a
// road of 2,000 boxes under fog, a train and trees of other shapes, a main camera riding
// along, a minimap camera in the top-right corner and a HUD of 30 widgets. Not part of the
// game.
//
// The HUD's marker (kMarkerColor) is a plain rectangle of kMarkerSize canvas units whose
// lower-left corner sits at kMarkerOffset from the screen's lower-left corner; on a screen of
// the reference size 1280 × 720 canvas units are pixels.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/scene_manager.h"

namespace app {

inline constexpr std::string_view kRenderBenchScene = "RenderBench";
inline constexpr engine::Vec2 kMarkerOffset{40.0f, 40.0f};
inline constexpr engine::Vec2 kMarkerSize{160.0f, 80.0f};
inline constexpr float kMarkerColor[3] = {1.0f, 0.0f, 1.0f};

// Adds the scene to the build list (once) and returns its build position.
int AddRenderBenchScene(engine::SceneManager& scenes);

}  // namespace app
