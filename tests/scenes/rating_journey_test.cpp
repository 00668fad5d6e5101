// The rating prompt in the running game, driven as the automation driver drives it: a level
// listed for the prompt is won by the bot, the popup opens a second after the level-complete
// page, five stars and rate open the store and pay through the reward popup, and the prompt
// never comes back.
#include <nlohmann/json.hpp>

#include <string>

#include <gtest/gtest.h>

#include "app/driver.h"
#include "app/game.h"
#include "frontend/loading/loading.h"
#include "frontend/menu/menu_manager.h"
#include "platform/android/application.h"
#include "scenes/world/race_autopilot.h"

namespace {

using engine::Value;

constexpr double kFps = 50.0;
constexpr double kLongestRace = 300.0;
constexpr int kRateCoins = 50;

class RatingJourney : public ::testing::Test {
 protected:
  ~RatingJourney() override {
    scenes::RaceAutopilot::SetWanted(false);
    frontend::Loading::nextlevel.clear();
    frontend::MenuManager::fromLevelComplete = false;
  }

  Value Do(const Value& command) {
    Value answer = driver.Handle(command);
    EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  void Step(double seconds) { Do({{"cmd", "step"}, {"seconds", seconds}}); }
  double Time() { return Do({{"cmd", "frames"}, {"count", 0}})["time"].get<double>(); }
  std::string Scene() { return Do({{"cmd", "scene"}})["name"].get<std::string>(); }
  bool Shown(const std::string& name) {
    const Value answer = Do({{"cmd", "find"}, {"name", name}});
    return answer["found"] == true && answer["activeInHierarchy"] == true;
  }
  int Coins() { return Do({{"cmd", "pref"}, {"key", "totalMoney"}})["int"].get<int>(); }
  template <typename Done>
  bool StepUntil(Done done, double seconds, double step = 1.0) {
    for (double t = 0.0; t < seconds; t += step) {
      if (done()) return true;
      Step(step);
    }
    return done();
  }
  // Races level 3 with the bot on the best bike until its level-complete page shows.
  void WinLevelThree() {
    Do({{"cmd", "bot"}, {"enabled", true}});
    Do({{"cmd", "setpref"}, {"key", "selectedLevel"}, {"int", 3}});
    Do({{"cmd", "setpref"}, {"key", "selectedCar"}, {"int", 15}});
    Do({{"cmd", "set"}, {"type", "Loading"}, {"field", "nextlevel"}, {"value", "InGameNew"}});
    Do({{"cmd", "load"}, {"scene", "Loading"}});
    ASSERT_TRUE(StepUntil([this] { return Scene() == "InGameNew"; }, 30.0)) << Scene();
    ASSERT_TRUE(StepUntil([this] { return Shown("LevelCompletePage"); }, kLongestRace, 0.1));
  }
  std::vector<std::string> OpenedUrls(int since) {
    std::vector<std::string> urls;
    const Value answer = Do({{"cmd", "outside"}, {"since", since}});
    for (const Value& call : answer["calls"])
      if (call["what"] == "OpenURL") urls.push_back(call["args"][0].get<std::string>());
    return urls;
  }

  app::Game game{app::Game::Setup{}};
  app::Driver driver{game.engine(), kFps};
};

TEST_F(RatingJourney, AListedLevelWonOpensTheRatingPopupOnceAndRatingPaysLater) {
  Do({{"cmd", "setpref"}, {"key", "IsGotWelcomeGift"}, {"text", "true"}});
  game.Start();
  ASSERT_TRUE(StepUntil([this] { return Scene() == "Menu"; }, 30.0)) << Scene();
  Do({{"cmd", "set"}, {"type", "AdManager"}, {"field", "RatingPopInLevels"}, {"value", {3}}});
  Do({{"cmd", "set"}, {"type", "AdManager"}, {"field", "RateCoins"}, {"value", kRateCoins}});
  // An interstitial that reached the screen would pause the race; here none displays.
  Do({{"cmd", "ads"}, {"format", "interstitial"}, {"show", "fail"}});

  WinLevelThree();
  const double pageAt = Time();
  EXPECT_FALSE(Shown("RatePage"));
  ASSERT_TRUE(StepUntil([this] { return Shown("RatePage"); }, 3.0, 0.05));
  EXPECT_NEAR(Time() - pageAt, 1.0, 0.15);
  EXPECT_FALSE(Shown("StoreRateButton"));
  Step(1.1);  // the panel has sprung in, and the last star grown

  ASSERT_EQ(Do({{"cmd", "tap"}, {"name", "Star5"}})["clicked"], true);
  EXPECT_TRUE(Shown("StoreRateButton"));
  EXPECT_FALSE(Shown("ThankYouButton"));
  const int coins = Coins();
  const int outside = Do({{"cmd", "outside"}, {"since", 0}})["next"].get<int>();
  ASSERT_EQ(Do({{"cmd", "tap"}, {"name", "StoreRateButton"}})["clicked"], true);
  EXPECT_EQ(OpenedUrls(outside),
            std::vector<std::string>{"market://details?id=" +
                                     platform::android::ApplicationIdentifier()});
  EXPECT_FALSE(Shown("RatePage"));
  EXPECT_EQ(Do({{"cmd", "pref"}, {"key", "IsRated"}})["text"], "true");
  Step(1.8);
  EXPECT_EQ(Coins(), coins);
  Step(0.4);
  EXPECT_EQ(Coins(), coins + kRateCoins);
  EXPECT_TRUE(Shown("CoinsAddedPopUp"));
  Do({{"cmd", "tap"}, {"name", "CloseButton"}});

  WinLevelThree();
  Step(2.5);
  EXPECT_FALSE(Shown("RatePage"));
  EXPECT_FALSE(Shown("SharePage"));
}

}  // namespace
