#pragma once
// A picture a widget shows: a light handle that is copied freely. A named picture is one of
// the game's own (the renderer finds its texture by name); a made picture (a downloaded image)
// carries its pixels, shared by every handle to it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// 8-bit RGBA, rows from the top as image files store them.
struct SpritePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

struct Sprite {
  std::string name;
  Vec2 size{0.0f};  // in pixels; zero when not known
  Vec2 pivot{0.5f};
  std::shared_ptr<const SpritePixels> pixels;

  static Sprite Named(std::string name, Vec2 size = Vec2(0.0f)) {
    Sprite s;
    s.name = std::move(name);
    s.size = size;
    return s;
  }
  static Sprite FromPixels(std::string name, std::shared_ptr<const SpritePixels> pixels,
                           Vec2 pivot = Vec2(0.5f)) {
    Sprite s;
    s.name = std::move(name);
    if (pixels)
      s.size = Vec2(static_cast<float>(pixels->width), static_cast<float>(pixels->height));
    s.pivot = pivot;
    s.pixels = std::move(pixels);
    return s;
  }

  bool IsEmpty() const { return name.empty() && !pixels; }
  bool operator==(const Sprite& o) const { return name == o.name && pixels == o.pixels; }
};

}  // namespace engine
