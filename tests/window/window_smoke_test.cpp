// Opens the real window under an X display, plays the renderer's bench scene (3D shapes, two
// cameras, a HUD) and checks the screenshot it writes.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/window_bench_scene.h"
#include "engine/gl/png_file.h"
#include "window/virtual_display.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(DRAVOLIN_BINARY_DIR) + "/src/dravolin";

struct WindowSmokeTest : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dravolin-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

bool Near(const engine::Vec4& pixel, const float rgb[3], float tolerance = 0.04f) {
  for (int c = 0; c < 3; ++c) {
    if (std::abs(pixel[c] - rgb[c]) > tolerance) return false;
  }
  return true;
}

TEST_F(WindowSmokeTest, ScreenshotShowsTheSceneAndTheHudWhereLayoutPutIt) {
  ASSERT_TRUE(fs::exists(kProgram)) << kProgram << " is not built";
  window_test::VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no X display for the window: " << display.problem();

  const fs::path shot = dir / "shot.png";
  const window_test::RunResult run = window_test::Run(
      {kProgram, "--bench-scene", "--width", "1280", "--height", "720", "--screenshot",
       shot.string(), "--after", "0.5", "--data-dir", (dir / "data").string()},
      display.name());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  engine::PixelImage image;
  std::string error;
  ASSERT_TRUE(engine::gl::ReadPng(shot.string(), &image, &error)) << error;
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);

  // Neither blank nor one flat colour: sky, ground, track and HUD give many colours, in the
  // upper half (3D) as well as overall.
  std::set<std::uint32_t> colours, upperColours;
  for (int y = 0; y < image.height; y += 3) {
    for (int x = 0; x < image.width; x += 3) {
      const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
      const std::uint32_t c = image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2];
      colours.insert(c);
      if (y > 100 && y < 360 && x < 900) upperColours.insert(c);
    }
  }
  EXPECT_GT(colours.size(), 200u);
  EXPECT_GT(upperColours.size(), 50u);

  // The marker: kMarkerSize at kMarkerOffset from the lower-left corner (canvas units are
  // pixels at the reference size). PNG rows count from the top.
  const int left = static_cast<int>(app::kMarkerOffset.x),
            right = left + static_cast<int>(app::kMarkerSize.x);
  const int bottom = image.height - static_cast<int>(app::kMarkerOffset.y);
  const int top = bottom - static_cast<int>(app::kMarkerSize.y);
  int inside = 0, wrong = 0;
  for (int y = top + 2; y < bottom - 2; ++y) {
    for (int x = left + 2; x < right - 2; ++x) {
      ++inside;
      if (!Near(image.Pixel(x, y), app::kMarkerColor)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << inside << " marker pixels";
  // Just outside each edge it is something else.
  for (auto [x, y] :
       {std::pair{left - 3, (top + bottom) / 2}, std::pair{right + 2, (top + bottom) / 2},
        std::pair{(left + right) / 2, top - 3}, std::pair{(left + right) / 2, bottom + 2}}) {
    EXPECT_FALSE(Near(image.Pixel(x, y), app::kMarkerColor)) << "at " << x << ", " << y;
  }
}

TEST_F(WindowSmokeTest, WithoutADisplayItSaysSoInOneLineAndFails) {
  ASSERT_TRUE(fs::exists(kProgram)) << kProgram << " is not built";
  const window_test::RunResult run =
      window_test::Run({kProgram, "--data-dir", (dir / "data").string()}, "");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace
