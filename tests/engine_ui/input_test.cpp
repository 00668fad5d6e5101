// Keys and the pointer: edges seen for exactly one frame, reports between frames never lost.
#include <memory>
#include <optional>

#include "engine/input/key.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using InputTest = UiFixture;

// A snapshot of the three queries for one key or button. The defaulted comparison lets a single
// EXPECT_EQ check the state and both edges together, so a stray edge fails even when the held
// state is right.
struct Seen {
  bool held, down, up;
  bool operator==(const Seen&) const = default;
};

Seen KeyNow(Key k) {
  return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
}
Seen ButtonNow(int b) {
  return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)};
}

// The combinations the tests expect. Down comes with held, up comes with not held, and no frame is
// expected to show both edges.
constexpr Seen kIdle{false, false, false};
constexpr Seen kPressed{true, true, false};
constexpr Seen kHeld{true, false, false};
constexpr Seen kReleased{false, false, true};

// Each case: what the front end reports before each frame, and what the game sees in it.
TEST_F(InputTest, KeyEdgesLastOneFrameAndNoneIsLost) {
  struct Frame {
    // Fed in order before the frame runs; an empty list is a frame with no news, where only queued
    // changes or the held state can show.
    std::vector<bool> reports;
    Seen seen;
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
  };
  // A key shows at most one change per frame and the rest wait. Down, up, down, up reported before
  // frame 1 reads as pressed, released, pressed, released over frames 1 to 4, then idle. A report
  // that repeats the state adds no change, so true three times is one press and then held.
  const Case cases[] = {
      {"held over frames",
       {{{true}, kPressed}, {{}, kHeld}, {{}, kHeld}, {{false}, kReleased}, {{}, kIdle}}},
      {"press and release between two frames",
       {{{true, false}, kPressed}, {{}, kReleased}, {{}, kIdle}}},
      {"release and press again between two frames",
       {{{true}, kPressed}, {{false, true}, kReleased}, {{}, kPressed}, {{}, kHeld}}},
      {"two taps between two frames",
       {{{true, false, true, false}, kPressed},
        {{}, kReleased},
        {{}, kPressed},
        {{}, kReleased},
        {{}, kIdle}}},
      {"key repeat is one press", {{{true, true, true}, kPressed}, {{true}, kHeld}}},
      {"release of a key not held", {{{false}, kIdle}, {{}, kIdle}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Input's calls name no engine and reach the newest one, so this must exist before the first
    // report.
    Engine fresh;  // each case from nothing held
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      for (bool down : c.frames[i].reports) Input::SetKeyState(Key::Space, down);
      fresh.Frame(kFrame);
      EXPECT_EQ(KeyNow(Key::Space), c.frames[i].seen);
      // Escape is never reported here, so any edge on it would have leaked from Space.
      EXPECT_EQ(KeyNow(Key::Escape), kIdle);
    }
  }
}

TEST_F(InputTest, ReportsWaitForTheNextFrame) {
  Input::SetKeyState(Key::Escape, true);
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  Frames(1);
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_TRUE(Input::anyKeyDown());
  Frames(1);
  EXPECT_FALSE(Input::GetBackKeyDown());
  // The down edge is gone after one frame, but the key is still held, which is what anyKey asks.
  EXPECT_TRUE(Input::anyKey());
}

TEST_F(InputTest, KeysChangeIndependently) {
  // A's second change waits, B's first change does not wait for it.
  Input::SetKeyState(Key::A, true);
  Input::SetKeyState(Key::A, false);
  Input::SetKeyState(Key::B, true);
  Frames(1);
  EXPECT_EQ(KeyNow(Key::A), kPressed);
  EXPECT_EQ(KeyNow(Key::B), kPressed);
  Frames(1);
  EXPECT_EQ(KeyNow(Key::A), kReleased);
  EXPECT_EQ(KeyNow(Key::B), kHeld);
}

TEST_F(InputTest, PointerPositionsAndButtonsKeepTheirOrder) {
  Input::SetPointer({10, 20}, true);
  Input::SetPointerPosition({30, 40});
  Input::SetPointer({50, 60}, false);
  Input::SetPointerPosition({70, 80});
  // The frame takes reports in order and stops before the second change of button 0. The pointer
  // therefore rests at 30, 40, not at the release's 50, 60; the next frame takes the release and
  // the move after it, ending at 70, 80.
  Frames(1);
  // The down, and the move before the release; the release waits.
  EXPECT_EQ(ButtonNow(0), kPressed);
  EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
  EXPECT_EQ(Input::touchCount(), 1);
  Frames(1);
  EXPECT_EQ(ButtonNow(0), kReleased);
  EXPECT_EQ(Input::mousePosition(), Vec2(70, 80));
  EXPECT_EQ(Input::touchCount(), 0);
  // Other buttons press where the pointer was last put.
  Input::SetPointerPosition({5, 5});
  Input::SetMouseButton(1, true);
  Frames(1);
  EXPECT_EQ(ButtonNow(1), kPressed);
  EXPECT_EQ(ButtonNow(0), kIdle);
  EXPECT_EQ(Input::mousePosition(), Vec2(5, 5));
  // Unknown buttons are nothing.
  Input::SetMouseButton(7, true);
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_TRUE(Logged(LogLevel::Warning, "unknown button 7"));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeldOrAboutToBe) {
  Input::SetKeyState(Key::Left, true);
  Input::SetPointer({1, 1}, true);
  Frames(1);
  Input::SetKeyState(Key::Right, true);  // reported, not yet seen
  // Releases join the queue behind pending presses instead of erasing them. Left, already seen as
  // held, is released in the next frame; Right first shows its press there and its release one
  // frame later.
  Input::ReleaseAll();
  Frames(1);
  EXPECT_EQ(KeyNow(Key::Left), kReleased);
  EXPECT_EQ(KeyNow(Key::Right), kPressed);
  EXPECT_EQ(ButtonNow(0), kReleased);
  Frames(1);
  EXPECT_EQ(KeyNow(Key::Right), kReleased);
  Frames(1);
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, EachEngineStartsWithNothingHeld) {
  Input::SetKeyState(Key::Up, true);
  Input::SetPointer({3, 4}, true);
  Screen::SetSize(800, 480);
  Frames(1);
  // Without a key really held here, the false answers below would prove nothing.
  ASSERT_TRUE(Input::GetKey(Key::Up));
  {
    auto other = std::make_unique<Engine>();
    EXPECT_FALSE(Input::GetKey(Key::Up));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
  }
  // The other engine is gone; a new one, likely at the same address, starts clean too.
  auto again = std::make_unique<Engine>();
  Input::SetKeyState(Key::Down, true);
  again->Frame(kFrame);
  EXPECT_TRUE(Input::GetKey(Key::Down));
  EXPECT_FALSE(Input::GetKey(Key::Up));
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
}

TEST_F(InputTest, ScreenSizeIsKeptUnlessNonsense) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  Screen::SetSize(1920, 1080);
  // One zero side refuses the whole call, and the last good size stays.
  Screen::SetSize(0, 1080);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_TRUE(Logged(LogLevel::Warning, "Screen::SetSize(0, 1080) refused"));
}

TEST(InputNames, KeysParseFromText) {
  const std::pair<const char*, std::optional<Key>> cases[] = {
      {"escape", Key::Escape},
      {"Esc", Key::Escape},
      {"space", Key::Space},
      {"return", Key::Return},
      {"enter", Key::Return},
      {"left", Key::Left},
      {"RIGHT", Key::Right},
      {"up", Key::Up},
      {"down", Key::Down},
      {"shift", Key::LeftShift},
      {"rightshift", Key::RightShift},
      {"a", Key::A},
      {"Z", Key::Z},
      {"0", Key::Digit0},
      {"digit9", Key::Digit9},
      {"f3", Key::F3},
      {"F11", Key::F11},
      {"backspace", Key::Backspace},
      {"tab", Key::Tab},
      {"", std::nullopt},
      {"aa", std::nullopt},
      {"f13", std::nullopt},
      {"digit", std::nullopt},
      {"10", std::nullopt},
  };
  for (const auto& [name, key] : cases) {
    EXPECT_EQ(KeyFromName(name), key) << name;
  }
  // Each key's name must parse back to that same key, so a key without a name of its own fails
  // here. The cast relies on key values running from 0 to kKeyCount - 1.
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
}

TEST(InputWithoutEngine, AnswersNothingAndIgnoresReports) {
  // The answers below are the fallbacks used when no engine exists, so one left alive by another
  // test would make them meaningless.
  ASSERT_FALSE(Engine::HasCurrent());
  Input::SetKeyState(Key::A, true);
  EXPECT_FALSE(Input::GetKey(Key::A));
  EXPECT_EQ(Input::mousePosition(), Vec2(0.0f));
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
}

}  // namespace
}  // namespace ui_test
