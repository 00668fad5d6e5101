#pragma once
// The UI as the window draws it: coloured, textured quads in screen pixels (origin bottom-
// left), in the order the widgets draw, grouped into runs that share a texture. Layout
// decides where widgets are; this turns screen rectangles and clipping into vertices.
// No GL here.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned box in screen pixels.
struct ScreenBox {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  bool empty() const { return !(max.x > min.x && max.y > min.y); }
};

struct UiVertex {
  Vec2 position;
  Vec2 uv;  // v = 0 at the top row of the picture
  Vec4 color;
};

struct UiCommand {
  std::uint32_t texture = 0;  // the window's texture handle
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;  // a multiple of 6: two triangles a quad
};

class UiGeometry {
 public:
  void Clear();

  // The part `uv` of a picture (min: its left and top edges) stretched over `rect`, tinted
  // by `color` and cut to `clip` when there is one. Nothing is added for an empty or fully
  // clipped quad or a fully transparent colour.
  void AddImage(const ScreenBox& rect, const Vec4& color, std::uint32_t texture,
                const std::optional<ScreenBox>& clip = std::nullopt,
                const ScreenBox& uv = {{0, 0}, {1, 1}});

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiCommand>& commands() const { return commands_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<UiCommand> commands_;
};

// Cuts `rect` to `clip`, moving `uv` with it; false when nothing is left.
bool ClipQuad(const ScreenBox& clip, ScreenBox* rect, ScreenBox* uv);

}  // namespace engine
