/*
 * Draws the menu's pictures from formulas instead of loading them. Shape functions give a pixel's
 * signed distance to an outline, Union and Cut combine those distances, and Coverage turns the
 * result into alpha. Paint runs such a formula over a whole image. RegisterMenuPictures hands the
 * texture library one maker per picture name, so widgets refer to pictures only by name.
 */
#include "frontend/menu/menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/pixel_image.h"
#include "engine/render/texture_library.h"

namespace frontend {

namespace {

using engine::PixelImage;
using engine::Vec2;
using engine::Vec4;

// Shapes as signed distances in pixels (negative inside), so edges come out smooth.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // Folding p into one quadrant lets a single corner stand for all four. The first term measures
  // outside the box shrunk by `radius`, the second inside it, and taking off `radius` rounds the
  // corner.
  const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Circle(Vec2 p, Vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}
// `width` straddles the radius: radius 22 and width 3 cover 20.5 to 23.5 pixels from the centre.
float Ring(Vec2 p, Vec2 centre, float radius, float width) {
  return std::abs(Circle(p, centre, radius)) - width / 2;
}
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The largest distance beyond any edge (negative inside), whichever way round a, b, c go.
  const Vec2 ab = b - a, ac = c - a;
  // The edge normals point outwards for one turning direction only, so the sign flips them for the
  // other. Arrow needs this, as its left and right triangles turn opposite ways. The corners must
  // be distinct, since a zero-length edge has no normal.
  const float winding = ab.x * ac.y - ab.y * ac.x > 0.0f ? 1.0f : -1.0f;
  auto edge = [&p, winding](Vec2 from, Vec2 to) {
    const Vec2 e = to - from;
    const Vec2 n = glm::normalize(Vec2(e.y, -e.x));
    return winding * glm::dot(p - from, n);
  };
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}
// The edge is a ramp one pixel wide: distance -0.5 gives alpha 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}
float Union(float a, float b) {
  return std::min(a, b);
}
// Inside `a` but outside `b`: with a = -3 and b = -1 the result is 1, which is outside.
float Cut(float a, float b) {
  return std::max(a, -b);
}

// A picture whose pixel (x, y from the top) is `shade` at its centre. A template, so the
// shading of each of the menu's hundred thousand pixels is inlined rather than called.
template <typename Shade>
PixelImage Paint(int width, int height, const Shade& shade) {
  PixelImage image;
  image.width = width;
  image.height = height;
  // Four bytes a pixel; the sizes are widened before multiplying, so the product is not computed
  // in int.
  image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, shade(Vec2(x + 0.5f, y + 0.5f)));
  }
  return image;
}

// White, a little darker towards the bottom, inside `distance`.
Vec4 Shaded(float distance, float yFraction, float top = 1.0f, float bottom = 0.84f) {
  // Only alpha depends on the distance, so pixels outside the shape keep their light colour
  // instead of turning black.
  const float v = top + (bottom - top) * yFraction;
  return Vec4(v, v, v, Coverage(distance));
}

PixelImage RoundedPicture(int width, int height, float radius) {
  // Leaves a pixel free on each side for the soft edge. In the 72-high button the middle of the
  // top row is at distance 0.5, alpha 0, and the next row at -0.5, alpha 1.
  const Vec2 half(width / 2.0f - 1.0f, height / 2.0f - 1.0f);
  const Vec2 centre(width / 2.0f, height / 2.0f);
  return Paint(width, height, [=](Vec2 p) {
    return Shaded(RoundedBox(p, centre, half, radius), p.y / static_cast<float>(height));
  });
}

PixelImage Badge(Vec4 top, Vec4 bottom) {
  const int size = 128;
  return Paint(size, size, [=](Vec2 p) {
    const float d = RoundedBox(p, Vec2(64.0f), Vec2(62.0f), 22.0f);
    Vec4 c = glm::mix(top, bottom, p.y / 128.0f);
    // A lighter rim just inside the edge.
    if (d > -5.0f) c = glm::mix(c, Vec4(1.0f), 0.25f);
    // Set last, because both mixes above blend alpha along with the colour.
    c.a = Coverage(d);
    return c;
  });
}

PixelImage Coin() {
  return Paint(64, 64, [](Vec2 p) {
    const Vec2 c(32.0f);
    const float outer = Circle(p, c, 30.0f);
    float v = 1.0f;
    if (Ring(p, c, 22.0f, 3.0f) < 0.0f) v = 0.7f;
    if (Circle(p, c, 10.0f) < 0.0f && Circle(p, c, 6.0f) > 0.0f) v = 0.75f;
    return Vec4(v, v, v, Coverage(outer));
  });
}

PixelImage Lock() {
  return Paint(64, 64, [](Vec2 p) {
    const float body = RoundedBox(p, Vec2(32.0f, 42.0f), Vec2(22.0f, 16.0f), 5.0f);
    float shackle = Ring(p, Vec2(32.0f, 24.0f), 13.0f, 6.0f);
    // The body's top edge is at y = 26, so stopping at 28 sinks the legs two pixels into it and
    // leaves no gap.
    shackle = std::max(shackle, p.y - 28.0f);  // only the upper half of the ring
    const float hole = Union(Circle(p, Vec2(32.0f, 39.0f), 4.5f),
                             RoundedBox(p, Vec2(32.0f, 46.0f), Vec2(2.0f, 6.0f), 1.0f));
    return Vec4(1.0f, 1.0f, 1.0f, Coverage(Cut(Union(body, shackle), hole)));
  });
}

PixelImage Arrow(bool left) {
  return Paint(64, 96, [left](Vec2 p) {
    const Vec2 tip(left ? 14.0f : 50.0f, 48.0f);
    const Vec2 a(left ? 50.0f : 14.0f, 12.0f);
    const Vec2 b(left ? 50.0f : 14.0f, 84.0f);
    return Vec4(1.0f, 1.0f, 1.0f, Coverage(Triangle(p, tip, a, b)));
  });
}

PixelImage Speaker(bool on) {
  return Paint(96, 96, [on](Vec2 p) {
    const float box = RoundedBox(p, Vec2(24.0f, 48.0f), Vec2(10.0f, 13.0f), 2.0f);
    const float cone = Triangle(p, Vec2(20.0f, 48.0f), Vec2(48.0f, 80.0f), Vec2(48.0f, 16.0f));
    float shape = Union(box, std::max(cone, p.x - 48.0f));
    if (on) {
      // Two arcs opening from the cone's mouth, each within 45 degrees of the horizontal.
      const Vec2 from(40.0f, 48.0f);
      for (float radius : {16.0f, 29.0f}) {
        const float wave = Ring(p, from, radius, 5.0f);
        // Negative where the pixel is further right of `from` than it is above or below it, which
        // keeps the right-hand quarter of each ring.
        const float spread = std::abs(p.y - from.y) - (p.x - from.x);
        shape = Union(shape, std::max(wave, spread));
      }
    } else {
      // A stroke 6 pixels wide and 28 long through (72, 48); slopes 1 and -1 together make the
      // cross.
      auto bar = [&p](float slope) {
        const Vec2 q = p - Vec2(72.0f, 48.0f);
        const Vec2 dir = glm::normalize(Vec2(1.0f, slope));
        const float along = glm::dot(q, dir);
        const float across = std::abs(q.x * dir.y - q.y * dir.x);
        return std::max(across - 3.0f, std::abs(along) - 14.0f);
      };
      shape = Union(shape, Union(bar(1.0f), bar(-1.0f)));
    }
    return Vec4(1.0f, 1.0f, 1.0f, Coverage(shape));
  });
}

}  // namespace

void RegisterMenuPictures() {
  engine::TextureLibrary& library = engine::TextureLibrary::Instance();
  // The Has check keeps a name that is already registered, so a repeated call does not replace its
  // picture.
  auto once = [&library](std::string_view name, std::function<PixelImage()> make) {
    if (!library.Has(name)) library.RegisterOnDemand(name, std::move(make), false);
  };
  once(kButtonPicture, [] { return RoundedPicture(192, 72, 18.0f); });
  once(kCardPicture, [] { return RoundedPicture(128, 128, 16.0f); });
  once(kCoinPicture, Coin);
  once(kLockPicture, Lock);
  once(kLevelOpenPicture,
       [] { return Badge(Vec4(0.35f, 0.85f, 0.35f, 1.0f), Vec4(0.10f, 0.55f, 0.18f, 1.0f)); });
  once(kLevelLockedPicture,
       [] { return Badge(Vec4(0.30f, 0.30f, 0.33f, 1.0f), Vec4(0.08f, 0.08f, 0.10f, 1.0f)); });
  once(kArrowLeftPicture, [] { return Arrow(true); });
  once(kArrowRightPicture, [] { return Arrow(false); });
  once(kSoundOnPicture, [] { return Speaker(true); });
  once(kSoundOffPicture, [] { return Speaker(false); });
}

}  // namespace frontend
