/*
 * Checks the way from encoded bytes to a picture: DecodeImage turns PNG or JPEG data into RGBA
 * pixels or an error text, and MakePicture wraps the pixels in a sprite. A failed decode leaves
 * the pixels null, which MakePicture answers with a shared placeholder, so the caller still gets
 * something to draw. The expected colours follow from a formula the fixture images were drawn
 * with.
 */
#include "platform/image/image_decoder.h"

#include <gtest/gtest.h>

#include "platform/fixture_file.h"

namespace {

TEST(ImageDecoder, DecodesPngAndJpegToRgba) {
  struct Case {
    const char* file;
    int tolerance;  // JPEG is lossy
  };
  for (const Case& c : {Case{"images/small.png", 0}, Case{"images/small.jpg", 24}}) {
    SCOPED_TRACE(c.file);
    const platform::DecodedImage image = platform::DecodeImage(dravolin_test::FixtureBytes(c.file));
    ASSERT_TRUE(image.error.empty()) << image.error;
    ASSERT_TRUE(image.pixels);
    EXPECT_EQ(image.pixels->width, 16);
    EXPECT_EQ(image.pixels->height, 8);
    ASSERT_EQ(image.pixels->rgba.size(), 16u * 8u * 4u);
    // The fixtures hold red = 16 x, green = 32 y, blue 200, rows from the top.
    const auto at = [&](int x, int y, int channel) {
      // Rows follow each other without padding, four bytes to a pixel: (3, 3) begins at (3 * 16 +
      // 3) * 4 = 204, and its blue is byte 206.
      return static_cast<int>(image.pixels->rgba[(y * 16 + x) * 4 + channel]);
    };
    // Column 15 gives 16 * 15 = 240 red, and row 7 gives 32 * 7 = 224 green. Checking the far ends
    // would expose swapped axes or flipped rows.
    EXPECT_NEAR(at(15, 0, 0), 240, c.tolerance);
    EXPECT_NEAR(at(0, 7, 1), 224, c.tolerance);
    EXPECT_NEAR(at(3, 3, 2), 200, c.tolerance);
    // Alpha is compared exactly for both formats: JPEG stores none, so the decoder must fill in
    // 255.
    EXPECT_EQ(at(5, 5, 3), 255);
  }
}

TEST(ImageDecoder, BadBytesGiveAReasonAndNoPixels) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // The first 40 bytes keep the JPEG signature, so the data is taken for a JPEG and fails later
  // than plain text does.
  const std::string jpeg = dravolin_test::FixtureBytes("images/small.jpg");
  const Case cases[] = {
      {"text", dravolin_test::FixtureBytes("images/not_an_image.png"), "not a PNG or JPEG"},
      {"empty", "", "not a PNG or JPEG"},
      {"huge header", dravolin_test::FixtureBytes("images/huge_header.png"), "50000 x 50000"},
      {"png cut short", dravolin_test::FixtureBytes("images/cut_short.png"), "PNG"},
      {"jpeg cut in its header", jpeg.substr(0, 40), "JPEG"},
      {"jpeg magic only", "\xFF\xD8\xFF", "JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::DecodedImage image = platform::DecodeImage(c.bytes);
    EXPECT_FALSE(image.pixels);
    // The reason is searched for as a part of the error, which leaves the rest of the wording free
    // to change.
    EXPECT_NE(image.error.find(c.reason), std::string::npos) << image.error;
  }
}

TEST(ImageDecoder, SidesAreCheckedAgainstTheCap) {
  const std::string png = dravolin_test::FixtureBytes("images/small.png");
  const std::string jpeg = dravolin_test::FixtureBytes("images/small.jpg");
  // The cap is inclusive and applies to each side: 16 x 8 passes at 16 and fails at 15, although
  // its height would fit.
  EXPECT_TRUE(platform::DecodeImage(png, 16).pixels);
  EXPECT_NE(platform::DecodeImage(png, 15).error.find("16 x 8 is larger than 15 x 15"),
            std::string::npos);
  EXPECT_NE(platform::DecodeImage(jpeg, 15).error.find("16 x 8 is larger than 15 x 15"),
            std::string::npos);
}

TEST(ImageDecoder, PicturesCoverTheImageFromTheLowerLeftAndFailuresGetThePlaceholder) {
  const platform::DecodedImage image =
      platform::DecodeImage(dravolin_test::FixtureBytes("images/small.png"));
  const engine::Sprite picture = platform::MakePicture("menu_ad", image.pixels);
  // This compares pointers: the sprite shares the decoded pixels instead of copying them.
  EXPECT_EQ(picture.pixels, image.pixels);
  EXPECT_EQ(picture.size, engine::Vec2(16.0f, 8.0f));
  EXPECT_EQ(picture.pivot, engine::Vec2(0.0f, 0.0f));
  EXPECT_EQ(picture.name, "menu_ad");

  const engine::Sprite failed = platform::MakePicture("mg0", nullptr);
  ASSERT_TRUE(failed.pixels);
  EXPECT_EQ(failed.pixels, platform::PlaceholderPixels());
  EXPECT_EQ(failed.pixels->rgba.size(),
            static_cast<std::size_t>(failed.pixels->width * failed.pixels->height * 4));
  EXPECT_FALSE(failed.IsEmpty());
}

}  // namespace
