#pragma once
// Keys and the pointer (mouse as touch), as the game reads them, and the feeding side for the
// front ends (the window's event loop, the automation driver).
//
// Frames and edges. Front ends report what happened between frames with SetKeyState and
// SetPointer; at the Input stage of the next frame those reports become the frame's state.
// A key or button changes at most once per frame, so every change is seen: a press and a
// release that both arrive between two frames are a "down" in the first frame and an "up" in
// the next, and a quick tap is never lost. GetKeyDown / GetKeyUp (and the mouse button ones)
// are true during exactly one frame.
//
// Coordinates. Screen pixels with the origin at the bottom-left corner, y upwards: the same
// space as the UI's screen rectangles and OpenGL's window coordinates. A window front end
// whose events count y from the top converts with y = Screen::height() - eventY.
//
// Ownership. The state belongs to the current Engine and is made on first use (reading or
// feeding), so each new engine starts with nothing held. Without a current engine the queries
// answer "nothing pressed" and the feeding calls are ignored with a warning.

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

class Input {
 public:
  // Game side.
  static bool GetKey(Key key);      // held during this frame
  static bool GetKeyDown(Key key);  // went down at this frame
  static bool GetKeyUp(Key key);    // went up at this frame
  static bool anyKey();
  static bool anyKeyDown();
  // The device's back key, which arrives as Escape.
  static bool GetBackKeyDown() { return GetKeyDown(Key::Escape); }

  // Button 0 is the primary pointer (left mouse button or the touch), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  // 1 while the primary pointer is held (the mouse stands in for one finger), else 0.
  static int touchCount();

  // Front-end side: reports that take effect at the next frame's Input stage.
  static void SetKeyState(Key key, bool down);
  // The primary pointer at `position`, held or not.
  static void SetPointer(Vec2 position, bool down);
  static void SetPointerPosition(Vec2 position);  // moved, buttons unchanged
  static void SetMouseButton(int button, bool down);
  // Everything let go, as on focus loss (a key released outside the window is never reported).
  static void ReleaseAll();

  static constexpr int kMouseButtons = 3;
};

}  // namespace engine
