#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::gl {

struct WindowSettings {
  std::string title = "Dravolin";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
  bool resizable = true;
};

class Window {
 public:
  // Null with one clear line in `*error` when there is no display or no OpenGL 3.3.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Swap();
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Whether the driver took the swap interval; without it the front end paces frames itself.
  bool SetVsync(bool on);
  bool vsync() const { return vsync_; }
  // The refresh period of the display the window is on, in milliseconds; 0 when the driver
  // does not say.
  double RefreshMilliseconds() const;

  // The size in pixels GL draws into (can differ from window units on high-DPI screens).
  void DrawableSize(int* width, int* height) const;
  // The desktop's clipboard, for what the game shares.
  static void SetClipboardText(const std::string& text);
  // Whether the desktop's screen saver may start while the game runs.
  static void AllowScreenSaver(bool allow);
  // Window units to drawable pixels, for pointer positions.
  float PixelScale() const;
  const std::string& rendererName() const { return rendererName_; }
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool vsync_ = false;
  std::string rendererName_;
};

}  // namespace engine::gl
