// The driver's clock, scenes and objects: time moves only through step and frames, in whole
// frames of 1/fps s; scenes load as the engine loads them; every object can be seen.

#include <algorithm>
#include <string>

#include "app_test_support.h"

namespace {

using app_test::DriverTest;
using engine::Value;

// Sends JSON commands to a driver and checks the frame counter, the two clocks, the scene state
// and the object listing in its answers. Most tests share the DriverTest fixture, whose game runs
// 60 frames per second, and one builds its own game to pick another rate. A frames command with
// count 0 runs nothing, so the tests use it to read the clock. Since the counters need not start
// at zero, results are mostly compared with an earlier reading from the same test.
TEST_F(DriverTest, StepRunsWholeFramesOfUnscaledTime) {
  const Value start = Ok({{"cmd", "frames"}, {"count", 0}});
  const int frame0 = start["frame"];
  const double t0 = start["unscaledTime"];

  struct Case {
    double seconds;
    int frames;
  };
  // 1/60 s frames: a part of a frame rounds up to a whole one; whole seconds are exact.
  int expectedFrame = frame0;
  for (const Case c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.01, 1}, Case{0.0, 0}, Case{2.0, 120}}) {
    SCOPED_TRACE(c.seconds);
    const Value answer = Ok({{"cmd", "step"}, {"seconds", c.seconds}});
    // The cases add up in one running game: 60, 90, 91, 91 and 211 frames past frame0.
    expectedFrame += c.frames;
    EXPECT_EQ(answer["frame"], expectedFrame);
    // Time is checked against the frames run, not the seconds asked for: after the 0.01 s case it
    // is 91/60, about 1.517 s, where the requests sum to 1.51 s.
    EXPECT_NEAR(answer["unscaledTime"].get<double>() - t0, (expectedFrame - frame0) / 60.0, 1e-9);
    EXPECT_EQ(answer["timeScale"], 1.0);
  }

  const Value frames = Ok({{"cmd", "frames"}, {"count", 7}});
  EXPECT_EQ(frames["frame"], expectedFrame + 7);
}

TEST_F(DriverTest, GameTimeStandsStillAtTimeScaleZeroWhileUnscaledTimeRuns) {
  const Value before = Ok({{"cmd", "step"}, {"seconds", 1.0}});
  const double elapsedBefore =
      Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "elapsed"}})["value"];
  // Set only after the first step, so the readings in before come from a running game clock.
  game.engine().time().timeScale = 0.0;

  const Value after = Ok({{"cmd", "step"}, {"seconds", 1.0}});
  EXPECT_EQ(after["timeScale"], 0.0);
  // Game time must gain nothing at all, so it gets the strict comparison. Unscaled time is a sum
  // of 60 frame lengths and gets a small tolerance.
  EXPECT_DOUBLE_EQ(after["time"].get<double>(), before["time"].get<double>());
  EXPECT_NEAR(after["unscaledTime"].get<double>() - before["unscaledTime"].get<double>(), 1.0,
              1e-9);
  EXPECT_EQ(after["frame"].get<int>() - before["frame"].get<int>(), 60);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "elapsed"}})["value"],
            elapsedBefore);
}

TEST(DriverFrameRate, FramesFollowTheGivenRate) {
  app::Game game(app_test::TestSetup());
  game.Start();
  // The second argument is the frame rate, so one second is 30 frames here. The counter is
  // compared with 30 itself, which also requires that Start ran no counted frame.
  app::Driver driver(game.engine(), 30.0);
  const Value answer = Value::parse(driver.Answer(R"({"cmd":"step","seconds":1})"));
  EXPECT_EQ(answer["frame"], 30);
  EXPECT_NEAR(answer["unscaledTime"].get<double>(), 1.0, 1e-9);
}

TEST_F(DriverTest, OnlyStepAndFramesMoveTheClock) {
  const int frame = Ok({{"cmd", "frames"}, {"count", 0}})["frame"];
  Ok({{"cmd", "tree"}});
  Ok({{"cmd", "find"}, {"path", "Counter"}});
  Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "clicks"}});
  // Even a call that changes the game's state runs no frame.
  Ok({{"cmd", "call"}, {"type", "TestCounter"}, {"op", "Add"}, {"args", {2}}});
  Ok({{"cmd", "scene"}});
  Ok({{"cmd", "log"}, {"since", 0}});
  EXPECT_EQ(Ok({{"cmd", "frames"}, {"count", 0}})["frame"], frame);
}

TEST_F(DriverTest, SceneNamesTheActiveSceneAndTheSurvivors) {
  const Value scene = Ok({{"cmd", "scene"}});
  EXPECT_EQ(scene["name"], "TestRoom");
  EXPECT_EQ(scene["buildIndex"], 1);
  // Objects that survive a scene change are listed as a scene of their own, after the active one.
  EXPECT_EQ(scene["loaded"], Value::array({"TestRoom", "DontDestroyOnLoad"}));
}

TEST_F(DriverTest, LoadTakesEffectAfterTheNextFrame) {
  const Value answer = Ok({{"cmd", "load"}, {"scene", "TestStartup"}});
  // The answer names the scene asked for, although the room stays active until a frame has run.
  EXPECT_EQ(answer["scene"], "TestStartup");
  EXPECT_EQ(Ok({{"cmd", "scene"}})["name"], "TestRoom");  // not yet
  Ok({{"cmd", "frames"}, {"count", 1}});
  EXPECT_EQ(Ok({{"cmd", "scene"}})["name"], "TestStartup");
  // The start-up scene opens the room again after its first frame.
  Ok({{"cmd", "frames"}, {"count", 1}});
  const Value scene = Ok({{"cmd", "scene"}});
  EXPECT_EQ(scene["name"], "TestRoom");
  EXPECT_EQ(scene["buildIndex"], 1);
}

TEST_F(DriverTest, TreeListsEveryObjectActiveOrNot) {
  const Value tree = Ok({{"cmd", "tree"}});
  auto entry = [&](const std::string& path) {
    for (const Value& o : tree["objects"]) {
      if (o["path"] == path) return o;
    }
    // ADD_FAILURE does not stop the test. The null value returned next makes the caller's
    // comparison fail too, under the path it looked for.
    ADD_FAILURE() << path << " missing from " << tree.dump();
    return Value();
  };
  EXPECT_EQ(entry("TestServices")["components"], Value::array({"TestStartupLoader"}));
  EXPECT_EQ(entry("Counter")["components"], Value::array({"TestCounter"}));
  EXPECT_EQ(entry("Spare")["activeSelf"], false);
  EXPECT_EQ(entry("Canvas/HiddenButton")["activeSelf"], false);
  EXPECT_EQ(entry("Canvas/PlayButton")["components"],
            Value::array({"RectTransform", "Image", "Button"}));
}

TEST_F(DriverTest, FindReportsPlacementAndWidgetsAndIncludesInactiveObjects) {
  const Value title = Ok({{"cmd", "find"}, {"path", "Canvas/Title"}});
  EXPECT_EQ(title["found"], true);
  EXPECT_EQ(title["text"], "Test room");
  // A property that none of the object's widgets has is answered as null.
  EXPECT_TRUE(title["interactable"].is_null());
  EXPECT_TRUE(title["fillAmount"].is_null());
  for (const char* v : {"position", "localPosition", "localScale", "eulerAngles"}) {
    ASSERT_TRUE(title[v].is_array() && title[v].size() == 3) << v;
  }
  EXPECT_EQ(title["localScale"], Value::array({1.0, 1.0, 1.0}));

  const Value bar = Ok({{"cmd", "find"}, {"name", "Bar"}});
  EXPECT_EQ(bar["path"], "Canvas/Bar");
  EXPECT_EQ(bar["fillAmount"], 0.5);
  EXPECT_TRUE(bar["text"].is_null());

  EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "LockedButton"}})["interactable"], false);

  const Value hidden = Ok({{"cmd", "find"}, {"name", "HiddenButton"}});
  EXPECT_EQ(hidden["found"], true);
  EXPECT_EQ(hidden["path"], "Canvas/HiddenButton");
  EXPECT_EQ(hidden["activeSelf"], false);
  EXPECT_EQ(hidden["activeInHierarchy"], false);

  // Moved objects report where they are.
  engine::FindByPathIncludingInactive("Counter")->transform().SetLocalPosition(
      engine::Vec3(1, 2, 3));
  // The local position was set but the world position is read. They agree because Counter has no
  // parent.
  EXPECT_EQ(Ok({{"cmd", "find"}, {"path", "Counter"}})["position"], Value::array({1.0, 2.0, 3.0}));

  const Value missing = Ok({{"cmd", "find"}, {"name", "Nobody"}});
  // Finding nothing is a normal answer with found false, not an error.
  EXPECT_EQ(missing["found"], false);
}

TEST_F(DriverTest, QuitEndsTheSession) {
  EXPECT_FALSE(driver.finished());
  Ok({{"cmd", "quit"}});
  EXPECT_TRUE(driver.finished());
}

TEST_F(DriverTest, AGameThatQuitsStopsAStepAndEndsTheSession) {
  const int frame = Ok({{"cmd", "frames"}, {"count", 0}})["frame"];
  game.engine().RequestQuit();
  // Ten seconds would be 600 frames, but the pending quit ends the step before the first one.
  EXPECT_EQ(Ok({{"cmd", "step"}, {"seconds", 10}})["frame"], frame);
  EXPECT_TRUE(driver.finished());
}

}  // namespace
