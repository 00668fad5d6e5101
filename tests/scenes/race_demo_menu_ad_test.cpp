// The race demo and the menu ad: the ad comes up over the loading screen and whatever follows
// it; the demo closes it as a player would, once its close button is there, so the race is not
// watched through it.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/bot/race_demo.h"
#include "app/game.h"
#include "engine/core/log.h"
#include "frontend/loading/loading.h"
#include "monetisation/menu_ad_page.h"
#include "scenes/world/race_autopilot.h"

namespace {

struct RaceDemoMenuAd : ::testing::Test {
  ~RaceDemoMenuAd() override {
    scenes::RaceAutopilot::SetWanted(false);
    frontend::Loading::nextlevel.clear();
  }
  // Frames of 1/60 s for `seconds`, the demo looking at each as it does.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      game.engine().Frame(1.0 / 60.0);
      demo.Finished(game.engine());
    }
  }
  static bool MenuAdShown() {
    return monetisation::MenuAdPage::instance &&
           monetisation::MenuAdPage::instance->gameObject()->activeInHierarchy();
  }
  int Logged(const std::string& text) const {
    int n = 0;
    for (const engine::LogLine& line : engine::LogLinesSince(logStart, nullptr))
      n += line.text == text ? 1 : 0;
    return n;
  }

  app::Game game{app::Game::Setup{}};
  app::RaceDemo demo;
  std::uint64_t logStart = 0;
};

TEST_F(RaceDemoMenuAd, TheDemoClosesTheMenuAdOnceItsCloseButtonHasGrownIn) {
  engine::LogLinesSince(0, &logStart);
  game.Start();
  demo.Begin(game.engine());
  Run(0.5);
  ASSERT_NE(monetisation::MenuAdPage::instance, nullptr);
  monetisation::MenuAdPage::instance->showMenuAd();  // as when its picture has arrived
  Run(2.0);
  EXPECT_TRUE(MenuAdShown()) << "a player cannot close it before its button is there";
  Run(1.5);
  EXPECT_FALSE(MenuAdShown());
  EXPECT_EQ(Logged("Demo: the menu ad is closed"), 1);
}

}  // namespace
