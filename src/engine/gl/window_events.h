#pragma once
// The window's events as the engine hears them: keys, the mouse and the first finger as the
// pointer, the screen size, and focus loss or minimising as application pause.

namespace engine {
class Engine;
}

namespace engine::gl {

class Window;

// What the front end acts on itself.
struct WindowEvents {
  bool quit = false;
  bool toggleFullscreen = false;  // F11
  bool toggleOverlay = false;     // F3
  bool resized = false;
};

class EventPump {
 public:
  // Drains the window's events into the current engine's input for its next frame.
  void Pump(Window& window, Engine& engine, WindowEvents* out);
  bool paused() const { return !focused_ || minimised_; }

 private:
  void UpdatePause(Engine& engine);
  bool focused_ = true;
  bool minimised_ = false;
  long long finger_ = -1;  // the touch that acts as the pointer, -1 for none
};

}  // namespace engine::gl
