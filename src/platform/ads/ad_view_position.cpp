/*
 * Turns integer codes into view positions, and positions into anchor points that run from 0 at the
 * left and bottom to 1 at the right and top.
 */
#include "platform/ads/ad_view_position.h"

namespace platform {

std::optional<AdViewPosition> AdViewPositionFromCode(int code) {
  // BottomRight is the upper bound, so a position placed after it in the enum would be refused. -1
  // gives nothing.
  if (code < 0 || code > static_cast<int>(AdViewPosition::BottomRight)) return std::nullopt;
  return static_cast<AdViewPosition>(code);
}

engine::Vec2 AdViewAnchor(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopLeft:
      return {0.0f, 1.0f};
    case AdViewPosition::TopCenter:
      return {0.5f, 1.0f};
    case AdViewPosition::TopRight:
      return {1.0f, 1.0f};
    case AdViewPosition::Centered:
      return {0.5f, 0.5f};
    case AdViewPosition::CenterLeft:
      return {0.0f, 0.5f};
    case AdViewPosition::CenterRight:
      return {1.0f, 0.5f};
    case AdViewPosition::BottomLeft:
      return {0.0f, 0.0f};
    case AdViewPosition::BottomCenter:
      return {0.5f, 0.0f};
    case AdViewPosition::BottomRight:
      return {1.0f, 0.0f};
  }
  // A value outside the enum is anchored at the bottom centre.
  return {0.5f, 0.0f};
}

}  // namespace platform
