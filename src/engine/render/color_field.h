#pragma once
// Colours (r, g, b, a in 0..1) as described fields: a list of three or four numbers, so the
// driver and scene data can write [1, 0.5, 0] or [1, 0.5, 0, 0.8].

#include <vector>

#include "engine/core/math.h"

namespace engine {

inline std::vector<float> ColorToList(const Vec4& c) {
  return {c.r, c.g, c.b, c.a};
}

// A list of the wrong length leaves the colour as it was.
inline Vec4 ColorFromList(const std::vector<float>& v, const Vec4& previous) {
  if (v.size() == 3) return Vec4(v[0], v[1], v[2], 1.0f);
  if (v.size() == 4) return Vec4(v[0], v[1], v[2], v[3]);
  return previous;
}

}  // namespace engine
