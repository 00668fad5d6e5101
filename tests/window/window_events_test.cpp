// The window's events as the engine hears them, with events pushed into a real SDL window.

#include <optional>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/window.h"
#include "engine/gl/window_events.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "window/virtual_display.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

// Keeps each pause call in order, repeats included, so a test can check how often the engine told
// it as well as what.
class PauseRecorder : public engine::Behaviour {
  DV_BEHAVIOUR(PauseRecorder, engine::Behaviour)
 public:
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// Opens a fixed 320 x 240 window and drives an engine from SDL's queue. A test pushes made-up
// events, pumps them into the engine, runs a frame and then looks at Input or at what the pump
// returned.
struct WindowEventsTest : ::testing::Test {
  void SetUp() override {
    if (display.name().empty())
      GTEST_SKIP() << "no X display for the window: " << display.problem();
    usingDisplay.emplace(display.name());
    engine::gl::WindowSettings settings;
    settings.width = 320;
    settings.height = 240;
    settings.resizable = false;
    settings.vsync = false;
    std::string error;
    window = engine::gl::Window::Open(settings, &error);
    ASSERT_TRUE(window) << error;
    int w = 0, h = 0;
    // The positions the tests expect are worked out from this size, so any other drawable size
    // ends the setup here.
    window->DrawableSize(&w, &h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    id = SDL_GetWindowID(window->handle());
    recorder = engine::GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    SettleWithTheServer();
    // The mouse test reads Screen before it pushes anything, so it depends on the pump and the
    // frame done during setup.
    engine.Frame(1.0 / 60.0);
  }

  void TearDown() override {
    window.reset();
    usingDisplay.reset();
  }

  // The server's own events for a new window (map, expose, focus) come when it gets to them,
  // later on a busy machine: take them all before the test pushes its own, so a late real
  // focus change cannot land in the middle of a test.
  void SettleWithTheServer() {
    Uint32 quietSince = SDL_GetTicks();
    const Uint32 start = quietSince;
    // Ends after 150 ms without an event, or after about 3 seconds in any case. An event seen at
    // 100 ms moves the earliest end to 250 ms. The unsigned subtraction stays right when the tick
    // counter wraps.
    while (SDL_GetTicks() - quietSince < 150 && SDL_GetTicks() - start < 3000) {
      SDL_PumpEvents();
      // With no buffer and SDL_PEEKEVENT this counts the waiting events and removes none; the
      // flush does that.
      if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        quietSince = SDL_GetTicks();
      }
      SDL_Delay(5);
    }
    Pump();
  }

  // Hands the queued events to the engine and returns those meant for the front end. It runs no
  // frame, so tests that look at Input use PumpAndFrame.
  engine::gl::WindowEvents Pump() {
    engine::gl::WindowEvents out;
    pump.Pump(*window, engine, &out);
    return out;
  }
  engine::gl::WindowEvents PumpAndFrame() {
    engine::gl::WindowEvents out = Pump();
    engine.Frame(1.0 / 60.0);
    return out;
  }

  // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. A failed assert leaves this helper but does not stop the test that called it.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Hides the engine's Key in calls made from the tests. Key::A still means the engine's, because
  // a name before :: is looked up among types and namespaces and passes over functions.
  void Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = id;
    e.key.keysym.sym = k;
    Push(e);
  }
  void Mouse(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    Push(e);
  }

  window_test::VirtualDisplay display;
  std::optional<window_test::UsingDisplay> usingDisplay;
  engine::Engine engine;
  std::unique_ptr<engine::gl::Window> window;
  engine::gl::EventPump pump;
  PauseRecorder* recorder = nullptr;
  Uint32 id = 0;
};

TEST_F(WindowEventsTest, MouseIsThePointerWithYCountedFromTheBottom) {
  EXPECT_EQ(engine::Screen::width(), 320);
  EXPECT_EQ(engine::Screen::height(), 240);
  Mouse(SDL_BUTTON_LEFT, true, 10, 20);
  PumpAndFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1);
  // SDL counts y from the top: 20 down in a window 240 high is 220 from the bottom.
  EXPECT_EQ(Input::mousePosition(), Vec2(10, 220));

  // A tap shorter than a frame still shows as a down, then an up.
  Mouse(SDL_BUTTON_LEFT, false, 12, 22);
  Mouse(SDL_BUTTON_LEFT, true, 100, 200);
  Mouse(SDL_BUTTON_LEFT, false, 100, 200);
  // Three button events wait here: the release of the first press, then a whole click. This frame
  // has to show the release.
  PumpAndFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Nothing new was pushed, so the press comes from the events already taken, held over to a frame
  // of its own. Its y is 240 - 200 = 40.
  PumpAndFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 40));

  Mouse(SDL_BUTTON_RIGHT, true, 5, 5);
  PumpAndFrame();
  // SDL numbers the right button 3; the engine calls it 1.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(WindowEventsTest, KeysReachTheEngineAndF11F3AndQuitReachTheFrontEnd) {
  Key(SDLK_ESCAPE, true);
  Key(SDLK_a, true);
  Key(SDLK_F11, true);
  engine::gl::WindowEvents out = PumpAndFrame();
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_TRUE(out.toggleFullscreen);
  EXPECT_FALSE(out.toggleOverlay);

  Key(SDLK_a, false);
  Key(SDLK_F3, true);
  out = PumpAndFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::A));
  EXPECT_TRUE(out.toggleOverlay);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // Quit comes straight back from the pump, with no frame needed.
  EXPECT_TRUE(Pump().quit);
}

TEST_F(WindowEventsTest, FocusLossAndMinimisingPauseTheApplicationUntilBothAreBack) {
  Key(SDLK_SPACE, true);
  PumpAndFrame();
  ASSERT_TRUE(Input::GetKey(Key::Space));

  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpAndFrame();
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_FALSE(Input::GetKey(Key::Space));  // let go: its release would never arrive

  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // Focus returns while the window is still minimised, so one cause of the pause is gone and the
  // other remains.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PumpAndFrame();
  EXPECT_TRUE(engine.applicationPaused());  // still minimised

  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  PumpAndFrame();
  EXPECT_FALSE(engine.applicationPaused());
  // Two causes came and went, yet the behaviour hears one pause and one resume.
  EXPECT_EQ(recorder->heard, (std::vector<bool>{true, false}));
}

TEST_F(WindowEventsTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  // Finger positions are fractions of the window: 0.5 x 320 is 160, and 0.25 x 240 is 60 from the
  // top, so 180 from the bottom.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  e.tfinger.fingerId = 8;  // a second finger
  // If this finger moved the pointer, x would be 288 instead of 160.
  e.tfinger.x = 0.9f;
  Push(e);
  PumpAndFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(160, 180));

  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 8;
  Push(e);
  PumpAndFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));  // the first finger still holds

  // The event is still a finger-up, now for the finger that holds the pointer, so this one does
  // release the button.
  e.tfinger.fingerId = 7;
  Push(e);
  PumpAndFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
