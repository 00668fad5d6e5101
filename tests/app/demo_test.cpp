// The demo plays a session and tells what happened.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/demo.h"
#include "app/game.h"
#include "app/samples_tour.h"
#include "app_test_support.h"

namespace {

// The fixture does not start the game itself; PlayDemo receives it as constructed. The stream
// collects the text the demo prints.
struct DemoTest : ::testing::Test {
  app::Game game{app_test::TestSetup()};
  std::ostringstream out;
};

TEST_F(DemoTest, IdleSessionShowsTheScenesAndTheLogAndEndsWell) {
  app::IdleDemo idle(2.0);
  EXPECT_EQ(app::PlayDemo(game, idle, 60.0, out), 0);
  const std::string text = out.str();
  const auto startup = text.find("scene \"TestStartup\" loaded (build position 0)");
  const auto room = text.find("scene \"TestRoom\" loaded (build position 1)");
  ASSERT_NE(startup, std::string::npos) << text;
  ASSERT_NE(room, std::string::npos) << text;
  // Comparing positions in the text proves the order in which the scenes loaded.
  EXPECT_LT(startup, room);
  EXPECT_NE(text.find("log: ------TestRoom: counter ready"), std::string::npos) << text;
  // 2 seconds at 60 frames a second make 120 frames.
  EXPECT_NE(text.find("demo over after 120 frames"), std::string::npos) << text;
  EXPECT_NEAR(game.engine().time().time, 2.0, 1e-6);
}

TEST_F(DemoTest, IdleSessionEndsOnRealTimeWhenTheGameIsPaused) {
  app::IdleDemo idle(1.0);
  // With a time scale of 0 the game clock stands still, so the 1 second asked for can never pass
  // on it. The session is expected to end after 2 seconds of unscaled time instead.
  game.engine().time().timeScale = 0.0;
  EXPECT_EQ(app::PlayDemo(game, idle, 60.0, out), 0);
  EXPECT_NEAR(game.engine().time().unscaledTime, 2.0, 1e-6);
}

// A session that never ends on its own.
struct Endless : app::DemoScenario {
  std::string Title() const override { return "endless"; }
  void Begin(engine::Engine&) override { began = true; }
  bool Finished(engine::Engine&) override { return false; }
  // Lets a test confirm that PlayDemo called Begin.
  bool began = false;
};

TEST_F(DemoTest, ASessionThatNeverFinishesFailsAtTheLimit) {
  Endless endless;
  // The last number is the limit in seconds; reaching it gives 1, unlike a session that ends by
  // itself.
  EXPECT_EQ(app::PlayDemo(game, endless, 60.0, out, 3.0), 1);
  EXPECT_TRUE(endless.began);
  EXPECT_NE(out.str().find("did not finish"), std::string::npos) << out.str();
}

TEST_F(DemoTest, AGameThatQuitsEndsTheSession) {
  struct QuitsAtOnce : Endless {
    bool Finished(engine::Engine& e) override {
      e.RequestQuit();
      // Still answers that it is not finished, so only the quit request can end the session. That
      // counts as success, and one frame has run by then.
      return false;
    }
  } quits;
  EXPECT_EQ(app::PlayDemo(game, quits, 60.0, out, 3.0), 0);
  EXPECT_EQ(game.engine().time().frameCount, 1u);
  EXPECT_NE(out.str().find("the game quit"), std::string::npos) << out.str();
}

// A quit signal as the demo sees it: raised once the fifth frame has run.
engine::Engine* signalledEngine = nullptr;
// PlayDemo takes the signal check as a plain function, which can carry no state, so the engine is
// reached through the global above. While that is null the answer is false.
bool SignalAfterFiveFrames() {
  return signalledEngine && signalledEngine->time().frameCount >= 5;
}

TEST_F(DemoTest, AQuitSignalEndsTheSessionAfterTheFrameUnderWay) {
  Endless endless;
  signalledEngine = &game.engine();
  // The 3 second limit would allow 180 frames, so stopping at frame 5 can only come from the
  // signal.
  EXPECT_EQ(app::PlayDemo(game, endless, 60.0, out, 3.0, &SignalAfterFiveFrames), 0);
  // The game ends with the fixture; clearing the pointer keeps it from outliving the engine.
  signalledEngine = nullptr;
  EXPECT_EQ(game.engine().time().frameCount, 5u);
  EXPECT_NE(out.str().find("stopped by a quit signal"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("did not finish"), std::string::npos) << out.str();
}

TEST_F(DemoTest, DemosAreChosenByNameAndARegisteredRaceReplacesTheIdleOne) {
  EXPECT_NE(dynamic_cast<app::IdleDemo*>(app::MakeDemoScenario().get()), nullptr);
  // The registration outlives this scenario object and the test, which is why it is taken back
  // with nullptr further down.
  app::SetDemoScenario([] { return std::make_unique<Endless>(); });
  EXPECT_NE(dynamic_cast<Endless*>(app::MakeDemoScenario().get()), nullptr);
  EXPECT_NE(dynamic_cast<Endless*>(app::MakeDemoScenario("").get()), nullptr);
  EXPECT_NE(dynamic_cast<app::SamplesTour*>(app::MakeDemoScenario("samples").get()), nullptr);
  // Names are matched by case, and this unknown one gives null.
  EXPECT_EQ(app::MakeDemoScenario("Samples"), nullptr);
  app::SetDemoScenario(nullptr);
  // With nothing registered, "race" falls back to the idle demo.
  EXPECT_NE(dynamic_cast<app::IdleDemo*>(app::MakeDemoScenario("race").get()), nullptr);
}

TEST_F(DemoTest, TheTourGivesUpWithALineWhenAPageNeverComes) {
  // The test scenes have no sample pages: the tour waits for the sample menu in vain.
  app::SamplesTour tour;
  // The 300 second limit lies far above the tour's own 30 second wait, so the failure has to come
  // from the tour.
  EXPECT_EQ(app::PlayDemo(game, tour, 60.0, out, 300.0), 1);
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(out.str().find("Tour: MenuSample did not offer \"MenuSample/WatchVideoBtn\" within "
                           "30 s; the tour stops here"),
            std::string::npos)
      << out.str();
  // Allows one second beyond the wait, which rules out a second wait after the first failure.
  EXPECT_LT(game.engine().time().unscaledTime, 31.0);
}

}  // namespace
