#pragma once
// Where bodies are drawn this frame: between their last two fixed steps, by how far the clock
// has gone past the last one, so motion is smooth at any frame rate. Objects without a body
// (or with interpolation off) are drawn where their transform is.

#include "engine/render/render_scene.h"

namespace engine::gl {

// For the current frame; empty (nothing to ask) when no body interpolates.
PoseSource InterpolatedBodyPoses();

}  // namespace engine::gl
