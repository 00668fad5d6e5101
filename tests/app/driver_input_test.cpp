// Taps, held pointers and keys reach the game as a player's would.

#include <string>

#include "app_test_support.h"

namespace {

using app_test::DriverTest;
using engine::Value;

// Sends taps, held pointers and keys through the driver and judges them by what the game's
// TestCounter recorded. The two helpers read its click count and the frame number without running
// a frame. Counts build up within a test, so the table of taps compares each result with readings
// taken just before it.
struct InputTest : DriverTest {
  int Clicks() {
    return Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "clicks"}})["value"];
  }
  int Frame() { return Ok({{"cmd", "frames"}, {"count", 0}})["frame"]; }
};

TEST_F(InputTest, TapClicksOnlyWhatAFingerWouldHit) {
  struct Case {
    const char* path;
    bool clicked;
    Value target;
    int clicksAdded;
  };
  // The amount added tells which button ran: PlayButton adds 1 and FrontButton adds 10. Aiming at
  // BehindButton must therefore add 10 and name FrontButton as the target.
  const Case cases[] = {
      {"Canvas/PlayButton", true, "Canvas/PlayButton", 1},
      {"Canvas/LockedButton", false, nullptr, 0},               // not interactable
      {"Canvas/BehindButton", true, "Canvas/FrontButton", 10},  // the one on top takes it
      {"Canvas/FlatButton", false, nullptr, 0},                 // no size, nothing to hit
      {"Canvas/HiddenButton", false, nullptr, 0},               // inactive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const int clicks = Clicks();
    const int frame = Frame();
    const Value answer = Ok({{"cmd", "tap"}, {"path", c.path}});
    EXPECT_EQ(answer["clicked"], c.clicked);
    EXPECT_EQ(answer["target"], c.target);
    EXPECT_EQ(Clicks(), clicks + c.clicksAdded);
    EXPECT_EQ(Frame(), frame + 2);  // down in one frame, up in the next
  }
  // By name as well.
  EXPECT_EQ(Ok({{"cmd", "tap"}, {"name", "PlayButton"}})["clicked"], true);
}

TEST_F(InputTest, TapReachesAButtonMadeInteractableLater) {
  EXPECT_EQ(Ok({{"cmd", "tap"}, {"path", "Canvas/LockedButton"}})["clicked"], false);
  Ok({{"cmd", "set"},
      {"type", "Button"},
      {"path", "Canvas/LockedButton"},
      {"field", "interactable"},
      {"value", true}});
  const Value answer = Ok({{"cmd", "tap"}, {"path", "Canvas/LockedButton"}});
  EXPECT_EQ(answer["clicked"], true);
  // Exactly 1, so the earlier tap on the locked button was neither counted nor kept for later.
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(InputTest, PointerHoldsAControlUntilLetGo) {
  const Value down = Ok({{"cmd", "pointer"}, {"action", "down"}, {"path", "Canvas/HoldPad"}});
  EXPECT_EQ(down["target"], "Canvas/HoldPad");
  auto held = [&] {
    return Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "held"}})["value"];
  };
  EXPECT_EQ(held(), true);
  Ok({{"cmd", "frames"}, {"count", 30}});
  EXPECT_EQ(held(), true);
  // Letting go needs no path, as only the press has to name a control.
  Ok({{"cmd", "pointer"}, {"action", "up"}});
  EXPECT_EQ(held(), false);
  // TestCounter tracks a hold apart from clicks, so pressing and releasing the pad adds none.
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(InputTest, KeyIsDownForOneFrameThenUp) {
  const int frame = Frame();
  const Value answer = Ok({{"cmd", "key"}, {"key", "escape"}});
  EXPECT_EQ(answer["frame"], frame + 2);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "backPresses"}})["value"], 1);
  for (const char* name : {"left", "right", "up", "down", "a", "z", "space", "shift"}) {
    SCOPED_TRACE(name);
    Ok({{"cmd", "key"}, {"key", name}});
  }
  // Still 1: the other keys are accepted by name, but none of them counts as a back press.
  EXPECT_EQ(Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "backPresses"}})["value"], 1);
}

}  // namespace
