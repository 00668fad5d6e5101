// Colours become bytes rounding half up, the way std::lround rounds them, at every step of
// the scale and on the halves between, where adding a half in float would round too far.
#include "engine/render/pixel_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

int Stored(float v) {
  engine::PixelImage image;
  image.width = image.height = 1;
  image.rgba.assign(4, 7);
  image.SetPixel(0, 0, engine::Vec4(v, v, v, v));
  return image.rgba[0];
}

TEST(PixelImage, ColoursRoundToTheNearestByteHalvesUp) {
  for (int k = 0; k <= 255; ++k) {
    for (const float v :
         {k / 255.0f, (k + 0.5f) / 255.0f, std::nextafter((k + 0.5f) / 255.0f, 0.0f),
          std::nextafter((k + 0.5f) / 255.0f, 2.0f)}) {
      if (v > 1.0f) continue;
      ASSERT_EQ(Stored(v), std::lround(v * 255.0f)) << "colour " << v;
    }
  }
  EXPECT_EQ(Stored(0.5f), 128);  // 127.5 exactly
  EXPECT_EQ(Stored(-0.25f), 0);
  EXPECT_EQ(Stored(7.0f), 255);
  EXPECT_EQ(Stored(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Stored(std::numeric_limits<float>::infinity()), 255);
}

}  // namespace
