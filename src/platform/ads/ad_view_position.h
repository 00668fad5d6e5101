#pragma once
// Where a banner or medium rectangle sits on the screen. The numbers are the SDK's position
// codes, which callers may pass around as plain integers.

#include <optional>

#include "engine/core/math.h"

namespace platform {

enum class AdViewPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

std::optional<AdViewPosition> AdViewPositionFromCode(int code);
// The point of the screen the view is pinned to, as fractions (0, 0 bottom-left).
engine::Vec2 AdViewAnchor(AdViewPosition position);

}  // namespace platform
