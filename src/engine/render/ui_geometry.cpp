/*
 * Collects textured quads as a flat vertex list, with commands that each cover a consecutive run
 * of vertices sharing a texture. AddImage drops what cannot show, lets ClipQuad trim the rest,
 * then extends the last command or opens a new one.
 */
#include "engine/render/ui_geometry.h"

#include <algorithm>

namespace engine {

void UiGeometry::Clear() {
  vertices_.clear();
  commands_.clear();
}

bool ClipQuad(const ScreenBox& clip, ScreenBox* rect, ScreenBox* uv) {
  // With a box 0 to 100 high cut at 75 and v from 0 to 1, the top edge moves to v = (100 - 75) /
  // 100 = 0.25.
  ScreenBox cut{glm::max(rect->min, clip.min), glm::min(rect->max, clip.max)};
  if (cut.empty()) return false;
  const Vec2 size = rect->max - rect->min;
  // uv.min belongs to the left and top edge: x follows screen x, v runs against screen y.
  auto u = [&](float x) {
    return uv->min.x + (uv->max.x - uv->min.x) * (x - rect->min.x) / size.x;
  };
  auto v = [&](float y) {
    return uv->min.y + (uv->max.y - uv->min.y) * (rect->max.y - y) / size.y;
  };
  // Worked out before either output is written, because u and v still read the old box.
  const ScreenBox newUv{{u(cut.min.x), v(cut.max.y)}, {u(cut.max.x), v(cut.min.y)}};
  *rect = cut;
  *uv = newUv;
  return true;
}

void UiGeometry::AddImage(const ScreenBox& rectIn, const Vec4& color, std::uint32_t texture,
                          const std::optional<ScreenBox>& clip, const ScreenBox& uvIn) {
  if (!(color.a > 0.0f) || rectIn.empty()) return;
  ScreenBox rect = rectIn, uv = uvIn;
  if (clip && !ClipQuad(*clip, &rect, &uv)) return;
  // Only the last run may grow, which keeps the drawing order: textures A, B, A make three
  // commands.
  if (commands_.empty() || commands_.back().texture != texture) {
    UiCommand c;
    c.texture = texture;
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    commands_.push_back(c);
  }
  // uv.min is the picture's top-left, drawn at the box's top-left (min.x, max.y).
  const UiVertex tl{{rect.min.x, rect.max.y}, {uv.min.x, uv.min.y}, color};
  const UiVertex tr{{rect.max.x, rect.max.y}, {uv.max.x, uv.min.y}, color};
  const UiVertex bl{{rect.min.x, rect.min.y}, {uv.min.x, uv.max.y}, color};
  const UiVertex br{{rect.max.x, rect.min.y}, {uv.max.x, uv.max.y}, color};
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
  commands_.back().vertexCount += 6;
}

}  // namespace engine
