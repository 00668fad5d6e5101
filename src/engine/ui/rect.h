#pragma once
// An axis-aligned rectangle: (x, y) is the lower-left corner. The UI uses it for screen
// rectangles in pixels (origin bottom-left) and for local rectangles in canvas units.

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool empty() const { return !(width > 0.0f && height > 0.0f); }

  // Lower and left edges belong to the rectangle, upper and right ones do not, so a point on
  // the line between two neighbours hits exactly one of them. An empty rectangle holds nothing.
  bool Contains(Vec2 p) const {
    return !empty() && p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
  }

  static Rect FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.min(), b.min());
    const Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return FromMinMax(lo, hi);
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
