#pragma once
// A small window on the test display with a renderer and an engine, for tests that draw a
// scene and read its pixels back.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/gl/renderer.h"
#include "engine/gl/window.h"
#include "window/virtual_display.h"

namespace window_test {

class DrawingFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  void SetUp() override {
    if (display.name().empty())
      GTEST_SKIP() << "no X display for the window: " << display.problem();
    usingDisplay.emplace(display.name());
    engine::gl::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    std::string error;
    window = engine::gl::Window::Open(settings, &error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<engine::gl::Renderer>();
    ASSERT_TRUE(renderer->Init(&error)) << error;
    engine.emplace();
  }
  void TearDown() override {
    engine.reset();
    renderer.reset();
    window.reset();
    usingDisplay.reset();
  }

  // One frame of the scene's roots, read back.
  engine::PixelImage Draw() {
    renderer->DrawFrame(engine->roots(), {}, kWidth, kHeight);
    return renderer->ReadPixels(kWidth, kHeight);
  }

  VirtualDisplay display;
  std::optional<UsingDisplay> usingDisplay;
  std::unique_ptr<engine::gl::Window> window;
  std::unique_ptr<engine::gl::Renderer> renderer;
  std::optional<engine::Engine> engine;
};

}  // namespace window_test
