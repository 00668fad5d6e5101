#pragma once
// The size of the game's screen in pixels, as the front end reports it (a window sets it on
// every resize; headless keeps the default). Belongs to the current Engine like Input.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr float kDefaultDpi = 96.0f;

  static int width();
  static int height();
  static float dpi();
  // Sizes below 1 pixel are refused with a warning; the old size stays.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
