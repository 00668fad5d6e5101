/*
 * Translates SDL events into Input reports, Screen size changes and application pause. Pump drains
 * the queue in order: keys and pointer go straight to Input, window requests are flagged in
 * WindowEvents, and focus or visibility changes only update the pump's own flags. After the queue
 * is empty it compares the drawable size with Screen and lets UpdatePause act on the final flags.
 * The finger acting as the pointer is remembered between calls, so a touch can span many frames.
 */
#include "engine/gl/window_events.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/gl/sdl_library.h"
#include "engine/gl/window.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace engine::gl {

namespace {

// Letters, digits and function keys are mapped by offset, so Key must list each of those runs
// without gaps and in SDL's order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Keys with no
// counterpart give nullopt and never reach Input.
std::optional<Key> KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return std::nullopt;
  }
}

// SDL numbers the middle button before the right one, while Input has right as 1 and middle as 2,
// so the values cannot be passed through. Other buttons give -1, which Pump ignores.
int ButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

void EventPump::UpdatePause(Engine& engine) {
  // The engine holds the previous state, so only a real change goes on. Losing and regaining focus
  // within one Pump cancels out and causes no pause.
  const bool wasPaused = engine.applicationPausedBy(Engine::PauseReason::Background);
  if (paused() == wasPaused) return;
  if (paused()) Input::ReleaseAll();  // releases outside the window are never reported
  engine.SetApplicationPaused(paused(), Engine::PauseReason::Background);
}

void EventPump::Pump(Window& window, Engine& engine, WindowEvents* out) {
  int width = 0, height = 0;
  // Size and scale are read once, so all events of this call are converted with the same values,
  // even if a resize is among them.
  window.DrawableSize(&width, &height);
  const float scale = window.PixelScale();
  // Window units from the top-left to drawable pixels from the bottom-left.
  auto toScreen = [&](float x, float y) {
    // At scale 2 and a drawable height of 1440, the window point (100, 50) becomes (200, 1340).
    return Vec2(x * scale, static_cast<float>(height) - y * scale);
  };
  SDL_Event e;
  while (Sdl().PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out->quit = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped here, so holding F11 does not toggle fullscreen over and over.
        if (e.key.repeat) break;
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F11) out->toggleFullscreen = true;
        if (down && e.key.keysym.sym == SDLK_F3) out->toggleOverlay = true;
        // F3 and F11 are reported to Input as well, so the game sees them too.
        if (auto key = KeyFromSdl(e.key.keysym.sym)) Input::SetKeyState(*key, down);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come on their own
        Input::SetPointerPosition(
            toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int button = ButtonFromSdl(e.button.button);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vec2 at = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // The primary button travels with its position in one report. The others first report a
        // move, because SetMouseButton takes no position and uses the latest one.
        if (button == 0) {
          Input::SetPointer(at, down);
        } else if (button > 0) {
          Input::SetPointerPosition(at);
          Input::SetMouseButton(button, down);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const long long id = static_cast<long long>(e.tfinger.fingerId);
        // The first finger down claims the pointer and keeps it until it lifts. Further fingers
        // are ignored meanwhile, and one already resting does not take over afterwards.
        if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = id;
        if (id != finger_) break;  // one finger stands for the pointer
        // Touch coordinates are fractions of the window, so they scale by the drawable size and
        // need no pixel scale: (0.25, 0.25) in 1280x720 is (320, 540) from the bottom-left.
        const Vec2 at(e.tfinger.x * static_cast<float>(width),
                      (1.0f - e.tfinger.y) * static_cast<float>(height));
        if (e.type == SDL_FINGERMOTION) {
          Input::SetPointerPosition(at);
        } else {
          Input::SetPointer(at, e.type == SDL_FINGERDOWN);
          if (e.type == SDL_FINGERUP) finger_ = -1;
        }
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            out->resized = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        minimised_ = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = false;
        break;
      default:
        break;
    }
  }
  // Read again because the events just handled may have changed the size. Zero sizes are skipped,
  // so Screen keeps its last usable one.
  window.DrawableSize(&width, &height);
  if (width > 0 && height > 0 && (width != Screen::width() || height != Screen::height())) {
    Screen::SetSize(width, height);
  }
  // Comes after the loop so that ReleaseAll is queued behind the input reported above and also
  // lets go of keys pressed in this same call.
  UpdatePause(engine);
}

}  // namespace engine::gl
