#pragma once
// The game in a window: SDL2 and OpenGL 3.3, the mouse as the finger, the keyboard, sound.
//
//   --width, --height     window size (default 1280 × 720); the window can be resized
//   --fullscreen          start fullscreen (F11 switches at any time)
//   --no-vsync            do not wait for the display; frames are still paced to 60 a second
//   --screenshot FILE     write a PNG of the window after --after seconds and exit
//   --after SECONDS       when the screenshot is taken, on the game's clock (default 1)
//   --bench-frames N      draw N frames as fast as possible and print median and 95th-
//                         percentile frame times
//   --bench-scene         play the renderer's own bench scene instead of the game
//
// F3 shows the frame-time overlay; Escape is the device's back key.

#include <memory>

#include "app/front_end.h"

namespace app {

std::unique_ptr<FrontEndFactory> MakeWindowFrontEndFactory();

}  // namespace app
