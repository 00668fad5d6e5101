/*
 * Holds the pixel access and the generators for small procedural pictures, stored row by row as
 * four bytes a pixel. The generators start from MakeSolidImage, which sets the size and fills the
 * buffer, and then repaint single pixels through SetPixel. Colours are floats from 0 to 1 outside
 * and bytes inside, with ToByte clamping on the way in.
 */
#include "engine/render/pixel_image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds half up, as std::lround does for these non-negative values, without its library call
// (four a pixel): in double the added half is exact, so truncating is rounding.
std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // not-a-number too
  const double scaled = static_cast<double>(std::min(v, 1.0f) * 255.0f);
  // For example 0.5 scales to 127.5 and is stored as 128.
  return static_cast<std::uint8_t>(scaled + 0.5);
}
}  // namespace

Vec4 PixelImage::Pixel(int x, int y) const {
  // Reading outside the image gives transparent black, and SetPixel ignores writes there, so
  // callers may run over the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return Vec4(0.0f);
  // Widened before multiplying so that large images don't overflow int. At width 4, pixel (1, 2)
  // starts at byte (2 × 4 + 1) × 4 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return Vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

void PixelImage::SetPixel(int x, int y, const Vec4& color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  for (int c = 0; c < 4; ++c) rgba[i + c] = ToByte(color[c]);
}

Vec4 PixelImage::Average() const {
  // An empty image averages to opaque white, which also avoids dividing by zero pixels.
  if (empty()) return Vec4(1.0f);
  double sum[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    for (int c = 0; c < 4; ++c) sum[c] += rgba[i + static_cast<std::size_t>(c)];
  }
  const double n = 255.0 * static_cast<double>(width) * static_cast<double>(height);
  return Vec4(static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
              static_cast<float>(sum[2] / n), static_cast<float>(sum[3] / n));
}

PixelImage MakeSolidImage(int width, int height, const Vec4& color) {
  PixelImage image;
  // Sizes below 1 become 1, so the generators never return an empty image.
  image.width = std::max(width, 1);
  image.height = std::max(height, 1);
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.SetPixel(x, y, color);
  }
  return image;
}

PixelImage MakeCheckerImage(int size, int cell, const Vec4& a, const Vec4& b) {
  PixelImage image = MakeSolidImage(size, size, a);
  cell = std::max(cell, 1);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Cells whose column and row numbers add up to an odd number take b. With cell 2, pixel (2,
      // 0) is in cell (1, 0) and gets b, while (2, 2) is in (1, 1) and keeps a.
      if (((x / cell) + (y / cell)) % 2 == 1) image.SetPixel(x, y, b);
    }
  }
  return image;
}

PixelImage MakeNoiseImage(int size, const Vec4& base, float amount, std::uint32_t seed) {
  PixelImage image = MakeSolidImage(size, size, base);
  // A zero state would stay zero through every shift and XOR, so seed 0 gives the same picture as
  // seed 1.
  std::uint32_t state = seed ? seed : 1u;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      state ^= state << 13;  // xorshift: the same picture on every machine
      state ^= state >> 17;
      state ^= state << 5;
      // The low 16 bits map to -amount..amount: 0 gives -amount and 65535 gives +amount. One n
      // shifts red, green and blue alike, and alpha keeps its base value.
      const float n = (static_cast<float>(state & 0xffff) / 65535.0f * 2.0f - 1.0f) * amount;
      image.SetPixel(x, y, Vec4(Vec3(base) + Vec3(n), base.a));
    }
  }
  return image;
}

PixelImage MakeStripeImage(int size, int band, const Vec4& a, const Vec4& b) {
  PixelImage image = MakeSolidImage(size, size, a);
  band = std::max(band, 1);
  for (int y = 0; y < image.height; ++y) {
    // Even bands keep the colour a of the initial fill; with band 2, rows 2 and 3 are the first to
    // take b.
    if ((y / band) % 2 == 0) continue;
    for (int x = 0; x < image.width; ++x) image.SetPixel(x, y, b);
  }
  return image;
}

}  // namespace engine
