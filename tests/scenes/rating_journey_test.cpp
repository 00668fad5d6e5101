// The rating prompt in the running game, driven as the automation driver drives it: the
// configuration downloaded at start lists level 3 for the prompt, the bot wins level 3, the
// popup opens a second after the level-complete page, five stars and rate open the store and
// pay through the reward popup, and the prompt never comes back.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/android/application.h"
#include "platform/settings/settings.h"
#include "platform_http/local_server.h"
#include "scenes/journey.h"

namespace {

using engine::Value;

constexpr int kRateCoins = 50;
constexpr const char* kRateDesc = "Enjoying the ride? Rate us!";

// Level 3 asks for a rating, level 5 for a share; the rest as a deployment would have it.
const std::string kCommon = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <PopUpLvls RateInLvls="3_9" ShareInLvls="5" />
  <Coins RateCoins=")" + std::to_string(kRateCoins) +
                            R"(" ShareCoins="30" />
  <AdType RotationType="1_2_1" RotationRewardType="2_1" />
  <Desc RateDesc=")" + kRateDesc +
                            R"(" ShareDesc="Race the train with me!" />
  <Addelay lcaddelay="1.5" lfaddelay="0.5" prelfdelay="0" upldelay="2" Addelay="45" />
  <shareLink urlFB="https://share.example.invalid/dravolin" />
  <AdIn pages="1_0_0_4_0_6" />
</GameData>)";
// No menu ad and no exit page today.
const std::string kCategory =
    R"(<games><common mimg="" linkto="" MgLink="" exitLink="" /></games>)";

// Both documents on a web server of the test's own, up before the game starts and down only
// after it has gone. The settings the game put in place go back to the defaults for whatever
// runs next in this process.
struct ConfigurationServer {
  ConfigurationServer() {
    server.Serve("/ads2018/allcomman.xml", kCommon);
    server.Serve("/pelundra/categoryxmls/Driving.xml", kCategory);
  }
  ~ConfigurationServer() { platform::Settings::SetCurrent(platform::Settings::Defaults()); }

  // Online, with both configuration hosts on this server.
  app::Game::Setup GameSetup() const {
    const std::string text = "[network]\nreachability = \"online\"\n[config]\ncommon_host = \"" +
                             server.Host() + "\"\ncategory_host = \"" + server.Host() + "\"\n";
    std::string error;
    auto settings = platform::Settings::Parse(text, "journey settings", &error);
    EXPECT_TRUE(settings) << error;
    app::Game::Setup setup;
    if (settings) setup.settings = *settings;
    return setup;
  }

  dravolin_test::LocalServer server;
};

class RatingJourney : public ConfigurationServer, public scenes_test::Journey {
 protected:
  RatingJourney() : Journey(GameSetup()) {}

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
};

TEST_F(RatingJourney, AListedLevelWonOpensTheRatingPopupOnceAndRatingPaysLater) {
  Do({{"cmd", "setpref"}, {"key", "IsGotWelcomeGift"}, {"text", "true"}});
  game.Start();
  Step(0.1);
  // Both documents fetched and read before the race.
  ASSERT_EQ(Do({{"cmd", "settle"}, {"timeout", 20}})["pending"], 0);
  ASSERT_TRUE(StepUntil([this] { return Scene() == "Menu"; }, 30.0)) << Scene();
  EXPECT_EQ(server.Requests("/ads2018/allcomman.xml"), 1);
  ASSERT_EQ(Ads("RatingPopInLevels"), Value({3, 9}));
  ASSERT_EQ(Ads("RateCoins"), kRateCoins);
  // An interstitial that reached the screen would pause the race; here none displays.
  Do({{"cmd", "ads"}, {"format", "interstitial"}, {"show", "fail"}});

  WinLevelThree();
  const double pageAt = Time();
  EXPECT_FALSE(Shown("RatePage"));
  ASSERT_TRUE(StepUntil([this] { return Shown("RatePage"); }, 3.0, 0.05));
  EXPECT_NEAR(Time() - pageAt, 1.0, 0.15);
  EXPECT_EQ(
      Do({{"cmd", "find"}, {"path", "Framework/FrameworkCanvas/RatePage/Box/Message"}})["text"],
      kRateDesc);
  EXPECT_FALSE(Shown("StoreRateButton"));
  Step(1.1);  // the panel has sprung in, and the last star grown

  ASSERT_TRUE(Tap("Star5")) << lastTap.dump();
  EXPECT_TRUE(Shown("StoreRateButton"));
  EXPECT_FALSE(Shown("ThankYouButton"));
  const int coins = Coins();
  const int outside = Do({{"cmd", "outside"}, {"since", 0}})["next"].get<int>();
  ASSERT_TRUE(Tap("StoreRateButton")) << lastTap.dump();
  EXPECT_EQ(OpenedUrls(outside),
            std::vector<std::string>{"market://details?id=" +
                                     platform::android::ApplicationIdentifier()});
  EXPECT_FALSE(Shown("RatePage"));
  EXPECT_EQ(Pref("IsRated")["text"], "true");
  Step(1.8);
  EXPECT_EQ(Coins(), coins);
  EXPECT_FALSE(Shown("CoinsAddedPopUp"));
  Step(0.4);
  EXPECT_EQ(Coins(), coins + kRateCoins);
  EXPECT_TRUE(Shown("CoinsAddedPopUp"));
  Step(3.1);  // the reward popup's close button waits before it grows in
  EXPECT_TRUE(Tap("Framework/FrameworkCanvas/CoinsAddedPopUp/Box/CloseButton")) << lastTap.dump();

  WinLevelThree();
  Step(2.5);
  EXPECT_FALSE(Shown("RatePage"));
  EXPECT_FALSE(Shown("SharePage"));
}

}  // namespace
