/*
 * Opens an SDL window with its OpenGL context and wraps the calls made on it afterwards. Open
 * works in stages: display check, SDL library, video subsystem, window, context, GL functions. A
 * failing stage writes its reason to the error string and returns null. Once the Window object
 * exists, its destructor undoes whatever was reached. The clipboard and screen saver calls are
 * static and need no Window, so they open SDL themselves.
 */
#include "engine/gl/window.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/gl/gl_functions.h"
#include "engine/gl/sdl_library.h"

namespace engine::gl {

namespace {
// A variable that is set but empty counts as no display, hence the look at the first character.
bool HasDisplayVariable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
  // An explicit SDL_VIDEODRIVER skips the display check, since the chosen driver may need neither
  // X11 nor Wayland.
  if (!HasDisplayVariable() && !std::getenv("SDL_VIDEODRIVER")) {
    *error = "no display (DISPLAY is not set); run with --headless";
    return nullptr;
  }
  if (!OpenSdl(error)) return nullptr;
  if (Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("cannot open a window: ") + Sdl().GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  Sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  Sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Made only after InitSubSystem succeeded, because the destructor calls QuitSubSystem. From here
  // on an early return cleans up through it.
  std::unique_ptr<Window> w(new Window());
  w->window_ = Sdl().CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (!w->window_) {
    *error = std::string("cannot open a window: ") + Sdl().GetError();
    return nullptr;
  }
  w->fullscreen_ = settings.fullscreen;
  w->context_ = Sdl().GL_CreateContext(w->window_);
  if (!w->context_) {
    *error = std::string("cannot make an OpenGL 3.3 core context: ") + Sdl().GetError();
    return nullptr;
  }
  std::string missing;
  // Needs the context that GL_CreateContext has just made current. The message is stored before
  // the return destroys the window.
  if (!LoadFunctions(&missing)) {
    *error = "the OpenGL driver lacks " + missing;
    return nullptr;
  }
  const auto* renderer = reinterpret_cast<const char*>(GetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  // GetString may return null, which a std::string must not be built from.
  w->rendererName_ = renderer ? renderer : "unknown";
  LogInfo("Window {}x{} on {} (OpenGL {})", settings.width, settings.height, w->rendererName_,
          version ? version : "?");
  w->SetVsync(settings.vsync);
  return w;
}

Window::~Window() {
  // Tears down in reverse order of creation: context, window, then subsystem. The null checks
  // cover an Open that stopped halfway.
  if (context_) Sdl().GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) Sdl().DestroyWindow(window_);
  Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Swap() {
  Sdl().GL_SwapWindow(window_);
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (Sdl().SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning("Fullscreen could not be switched: {}", Sdl().GetError());
    // Flips the flag back when SDL refuses, so fullscreen() keeps matching the real mode.
    fullscreen_ = !fullscreen_;
  }
}

bool Window::SetVsync(bool on) {
  // SDL returns 0 on success, so vsync_ becomes true only when it was both asked for and accepted.
  // A refused request to turn it on leaves it false and returns false.
  vsync_ = Sdl().GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
  return vsync_ == on;
}

double Window::RefreshMilliseconds() const {
  SDL_DisplayMode mode{};
  if (Sdl().GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
  // For example, 60 Hz gives about 16.67 ms. The check above keeps an unknown rate of 0 out of the
  // division.
  return 1000.0 / mode.refresh_rate;
}

void Window::DrawableSize(int* width, int* height) const {
  Sdl().GL_GetDrawableSize(window_, width, height);
}

float Window::PixelScale() const {
  int w = 0, h = 0, dw = 0, dh = 0;
  Sdl().GetWindowSize(window_, &w, &h);
  Sdl().GL_GetDrawableSize(window_, &dw, &dh);
  // A 1280-unit window with 2560 drawable pixels gives 2.0. A zero width gives 1.0 instead of
  // dividing by zero.
  return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

void Window::SetClipboardText(const std::string& text) {
  std::string error;
  if (!OpenSdl(&error)) return;
  if (Sdl().SetClipboardText(text.c_str()) != 0) {
    LogWarning("The clipboard refused the text: {}", Sdl().GetError());
  }
}

void Window::AllowScreenSaver(bool allow) {
  std::string error;
  if (!OpenSdl(&error)) return;
  if (allow) {
    Sdl().EnableScreenSaver();
  } else {
    Sdl().DisableScreenSaver();
  }
}

}  // namespace engine::gl
