/*
 * Checks that writing a PNG and reading it back keeps the size and the exact bytes, and that bad
 * input gives false together with a reason. Both tests work in the system temp directory and put
 * the process id in the names of the files they create, so runs side by side do not touch each
 * other's files.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/gl/png_file.h"

namespace {

namespace fs = std::filesystem;

TEST(PngFile, WritesAndReadsBackEveryPixelTopRowFirst) {
  const fs::path path =
      fs::temp_directory_path() / ("dravolin-png-" + std::to_string(::getpid()) + ".png");
  // The second colour is half transparent, so the comparison covers alpha too.
  engine::PixelImage image =
      engine::MakeCheckerImage(8, 2, engine::Vec4(1, 0, 0, 1), engine::Vec4(0, 0, 1, 0.5f));
  image.SetPixel(0, 0, engine::Vec4(0, 1, 0, 1));  // the top-left corner, to catch a flip
  std::string error;
  ASSERT_TRUE(engine::gl::WritePng(path.string(), image, &error)) << error;
  engine::PixelImage back;
  ASSERT_TRUE(engine::gl::ReadPng(path.string(), &back, &error)) << error;
  fs::remove(path);
  EXPECT_EQ(back.width, 8);
  EXPECT_EQ(back.height, 8);
  EXPECT_EQ(back.rgba, image.rgba);
}

TEST(PngFile, MissingDamagedAndEmptyInputsAreRefusedWithAReason) {
  const fs::path dir = fs::temp_directory_path();
  std::string error;
  engine::PixelImage out;
  EXPECT_FALSE(engine::gl::ReadPng((dir / "dravolin-no-such.png").string(), &out, &error));
  EXPECT_FALSE(error.empty());

  const fs::path junk = dir / ("dravolin-junk-" + std::to_string(::getpid()) + ".png");
  std::ofstream(junk) << "not a picture";
  // Emptied first, or the check below could pass on the text left by the missing file.
  error.clear();
  EXPECT_FALSE(engine::gl::ReadPng(junk.string(), &out, &error));
  EXPECT_FALSE(error.empty());
  fs::remove(junk);

  error.clear();
  EXPECT_FALSE(
      engine::gl::WritePng((dir / "dravolin-empty.png").string(), engine::PixelImage{}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
