// Progress through the driver (pref, setpref) and the log as the driver reads it.

#include <string>

#include "app_test_support.h"

namespace {

using app_test::DriverTest;
using engine::Value;

// Sends JSON commands to a running game and compares the answers with the game's own state.
// Preferences go in through setpref and come back through pref, but are also read and written
// directly on game.prefs(), so both routes have to meet in one store. The log is read in steps: an
// answer carries a next number, and the following request passes it back as since to go on from
// there.
TEST_F(DriverTest, PrefsRoundTripWithTheirKind) {
  const Value none = Ok({{"cmd", "pref"}, {"key", "totalMoney"}});
  EXPECT_EQ(none, (Value{{"ok", true}, {"exists", false}, {"int", nullptr}, {"text", nullptr}}));

  Ok({{"cmd", "setpref"}, {"key", "totalMoney"}, {"int", 1200}});
  EXPECT_EQ(Ok({{"cmd", "pref"}, {"key", "totalMoney"}}),
            (Value{{"ok", true}, {"exists", true}, {"int", 1200}, {"text", nullptr}}));

  // The extremes of 32 bits are numbers, not a sign of the other kind.
  for (int extreme : {INT_MIN, INT_MAX, 0}) {
    Ok({{"cmd", "setpref"}, {"key", "edge"}, {"int", extreme}});
    EXPECT_EQ(Ok({{"cmd", "pref"}, {"key", "edge"}})["int"], extreme);
  }

  Ok({{"cmd", "setpref"}, {"key", "Level1"}, {"text", "unlocked"}});
  EXPECT_EQ(Ok({{"cmd", "pref"}, {"key", "Level1"}}),
            (Value{{"ok", true}, {"exists", true}, {"int", nullptr}, {"text", "unlocked"}}));
  // An empty text still counts as stored: text reads back as "", not as the null that a missing
  // key or a number gives.
  Ok({{"cmd", "setpref"}, {"key", "empty"}, {"text", ""}});
  EXPECT_EQ(Ok({{"cmd", "pref"}, {"key", "empty"}})["text"], "");

  // A key takes the kind of its last write.
  Ok({{"cmd", "setpref"}, {"key", "totalMoney"}, {"text", "lots"}});
  const Value changed = Ok({{"cmd", "pref"}, {"key", "totalMoney"}});
  EXPECT_TRUE(changed["int"].is_null());
  EXPECT_EQ(changed["text"], "lots");

  // What the driver writes is what the game reads.
  EXPECT_EQ(game.prefs().GetString("Level1"), "unlocked");
  game.prefs().SetInt("selectedCar", 3);
  EXPECT_EQ(Ok({{"cmd", "pref"}, {"key", "selectedCar"}})["int"], 3);
}

TEST_F(DriverTest, WritesAreSavedAtTheEndOfTheNextFrame) {
  Ok({{"cmd", "setpref"}, {"key", "coins"}, {"int", 5}});
  // Shows that the write is really waiting; without this the zero after the frame would prove
  // nothing.
  EXPECT_GT(game.prefs().PendingChanges(), 0u);
  Ok({{"cmd", "frames"}, {"count", 1}});
  EXPECT_EQ(game.prefs().PendingChanges(), 0u);
}

TEST_F(DriverTest, LogSinceAnswersOnlyNewerLinesAndWhereToGoOn) {
  const Value all = Ok({{"cmd", "log"}, {"since", 0}});
  bool sawStartup = false;
  for (const Value& line : all["lines"]) {
    if (line["text"] == "------TestStartup: opening the test room") sawStartup = true;
  }
  EXPECT_TRUE(sawStartup) << all.dump();
  const std::uint64_t next = all["next"];

  Ok({{"cmd", "call"}, {"type", "TestCounter"}, {"op", "Click"}});
  engine::LogWarning("a warning from the test");
  engine::LogError("an error from the test");

  const Value fresh = Ok({{"cmd", "log"}, {"since", next}});
  // The size has to be right before the lines are indexed below.
  ASSERT_EQ(fresh["lines"].size(), 3u) << fresh.dump();
  EXPECT_EQ(
      fresh["lines"][0],
      (Value{{"n", next}, {"level", "info"}, {"text", "------TestRoom: counter clicked (1)"}}));
  EXPECT_EQ(fresh["lines"][1]["level"], "warning");
  EXPECT_EQ(fresh["lines"][1]["text"], "a warning from the test");
  EXPECT_EQ(fresh["lines"][2]["level"], "error");
  EXPECT_EQ(fresh["next"], next + 3);

  // Asking from the end keeps the same number, so a caller can poll again without losing its
  // place.
  const Value nothing = Ok({{"cmd", "log"}, {"since", fresh["next"]}});
  EXPECT_TRUE(nothing["lines"].empty());
  EXPECT_EQ(nothing["next"], fresh["next"]);
}

}  // namespace
