// The window's textures for named pictures and made sprites, in a real GL context.

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gl/png_file.h"
#include "engine/gl/texture_cache.h"
#include "engine/gl/window.h"
#include "engine/render/texture_library.h"
#include "window/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using engine::gl::TextureCache;

// Gives each test a display, a small window with its GL context, and a cache made once that
// context exists. When SetUp skips or fails, gtest still calls TearDown, where resetting members
// that were never filled does nothing.
struct TextureCacheTest : ::testing::Test {
  void SetUp() override {
    if (display.name().empty())
      GTEST_SKIP() << "no X display for the window: " << display.problem();
    usingDisplay.emplace(display.name());
    engine::gl::WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    std::string error;
    window = engine::gl::Window::Open(settings, &error);
    ASSERT_TRUE(window) << error;
    cache = std::make_unique<TextureCache>();
  }
  // The reverse of SetUp: the cache goes while the GL context is still there, and the window
  // closes before DISPLAY changes back.
  void TearDown() override {
    cache.reset();
    window.reset();
    usingDisplay.reset();
  }

  int ErrorsSince(std::uint64_t since) {
    std::uint64_t next = 0;
    int errors = 0;
    for (const engine::LogLine& line : engine::LogLinesSince(since, &next)) {
      if (line.level == engine::LogLevel::Error) ++errors;
    }
    return errors;
  }
  // Starts from the largest 64-bit number because the lines themselves are not wanted, just the
  // position written to next. ErrorsSince later counts from there, which leaves out errors logged
  // by earlier steps.
  std::uint64_t LogMark() {
    std::uint64_t next = 0;
    engine::LogLinesSince(~std::uint64_t{0}, &next);
    return next;
  }

  // Declared first and so destroyed last: an Xvfb started for the test outlives the window that is
  // connected to it.
  window_test::VirtualDisplay display;
  std::optional<window_test::UsingDisplay> usingDisplay;
  std::unique_ptr<engine::gl::Window> window;
  std::unique_ptr<TextureCache> cache;
};

TEST_F(TextureCacheTest, PngFilesAreReadOnceAndAMissingOneIsLoggedOnce) {
  auto& library = engine::TextureLibrary::Instance();
  const fs::path png =
      fs::temp_directory_path() / ("dravolin-tex-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(engine::gl::WritePng(png.string(),
                                   engine::MakeSolidImage(4, 4, engine::Vec4(1, 0, 0, 1)), &error));
  const int sign = library.RegisterFile("cache-test-sign", png.string());
  const GLuint texture = cache->Library(sign);
  // Zero is never the name of a texture, and white is what a failed load gives, so the two checks
  // together show that the file was loaded.
  EXPECT_NE(texture, 0u);
  EXPECT_NE(texture, cache->White());
  fs::remove(png);
  EXPECT_EQ(cache->Library(sign), texture);  // not read again: the file is gone by now

  const std::uint64_t mark = LogMark();
  const int missing = library.RegisterFile("cache-test-missing", "/nowhere/missing.png");
  // Three lookups, as in three frames, each fall back to white, but the log may gain one error in
  // total.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(cache->Library(missing), cache->White());
  EXPECT_EQ(ErrorsSince(mark), 1);

  // Registering a picture under the name replaces the failed file.
  library.Register("cache-test-missing", engine::MakeSolidImage(2, 2, engine::Vec4(1)));
  // The lookup uses the id from the first registration, so that id has to stay good when its name
  // gets a new picture.
  EXPECT_NE(cache->Library(missing), cache->White());
  // Names never registered, and no name at all, draw plain.
  EXPECT_EQ(cache->Library(library.IdOf("cache-test-never")), cache->White());
  EXPECT_EQ(cache->Library(0), cache->White());
}

TEST_F(TextureCacheTest, MadeSpritesShareATextureWhileHeldAndBrokenOnesDrawPlain) {
  auto pixels = std::make_shared<engine::SpritePixels>();
  pixels->width = pixels->height = 2;
  // 2 x 2 pixels of four bytes each make 16.
  pixels->rgba.assign(16, 200);
  const engine::Sprite a = engine::Sprite::FromPixels("banner", pixels);
  const engine::Sprite b = a;  // a copy of the handle: the same picture
  const GLuint texture = cache->ForSprite(a);
  EXPECT_NE(texture, cache->White());
  EXPECT_EQ(cache->ForSprite(b), texture);

  auto broken = std::make_shared<engine::SpritePixels>();
  broken->width = 8;
  // At four bytes a pixel this size would need 256 bytes, while rgba holds none.
  broken->height = 8;  // and no pixels
  EXPECT_EQ(cache->ForSprite(engine::Sprite::FromPixels("broken", broken)), cache->White());
  EXPECT_EQ(cache->ForSprite(engine::Sprite{}), cache->White());
  // The handles a and b are both alive here, so this must not drop their texture.
  cache->ForgetUnused();
  EXPECT_EQ(cache->ForSprite(a), texture);  // still held, still there
}

}  // namespace
