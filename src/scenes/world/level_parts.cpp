#include "scenes/world/level_parts.h"

namespace scenes {

Placement AlongRun(const LineRun& run, float width, float height, float top, float extraLength) {
  const engine::Vec3 mid = (run.from + run.to) * 0.5f;
  const engine::Vec3 dir = run.to - run.from;
  Placement p;
  p.rotation = Facing(dir);
  p.position = mid + p.rotation * engine::Vec3(0.0f, top - height * 0.5f, 0.0f);
  p.scale = engine::Vec3(width, height, glm::length(dir) + extraLength);
  return p;
}

bool OverRiver(const std::vector<Span>& rivers, const LineRun& run, float step) {
  const float from = static_cast<float>(run.first) * step;
  const float to = static_cast<float>(run.last) * step;
  for (const Span& r : rivers) {
    if (to > r.from && from < r.to) return true;
  }
  return false;
}

}  // namespace scenes
