#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top. Textures and UI pictures
// are made from these, generated at start or read from PNG files by the window.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  bool empty() const { return width <= 0 || height <= 0; }
  Vec4 Pixel(int x, int y) const;  // 0..1 per channel
  Vec4 Average() const;            // of every pixel; white when empty
  void SetPixel(int x, int y, const Vec4& color);
};

PixelImage MakeSolidImage(int width, int height, const Vec4& color);
// Squares of `cell` pixels alternating between two colours.
PixelImage MakeCheckerImage(int size, int cell, const Vec4& a, const Vec4& b);
// A base colour with deterministic per-pixel brightness noise of +-`amount`.
PixelImage MakeNoiseImage(int size, const Vec4& base, float amount, std::uint32_t seed);
// Horizontal bands `band` pixels tall alternating between two colours.
PixelImage MakeStripeImage(int size, int band, const Vec4& a, const Vec4& b);

}  // namespace engine
