// A fresh install through the framework, driven as the automation driver drives the game: the
// welcome gift claimed, the menu after the wait, level 1 raced by the bot, and the
// level-complete report pacing its interstitial with the rotation moved on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenes/journey.h"
#include "scenes/start_up_scene.h"

namespace {

using MonetisationJourney = scenes_test::Journey;

TEST_F(MonetisationJourney, AFreshInstallClaimsTheGiftRacesAndTheLevelCompletePacesItsAd) {
  game.Start();
  Step(1.0);
  ASSERT_TRUE(Shown("WelcomeGiftPage"));
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(Do({{"cmd", "pref"}, {"key", "SessionCount"}})["int"], 1);

  ASSERT_EQ(Do({{"cmd", "tap"}, {"name", "ClaimButton"}})["clicked"], true);
  Step(0.1);
  EXPECT_EQ(Coins(), scenes::kWelcomeGiftReward);
  EXPECT_FALSE(Shown("CoinsAddedPopUp"));
  EXPECT_FALSE(Shown("WelcomeGiftPage"));
  EXPECT_TRUE(Shown("Loading"));
  Step(7.7);
  EXPECT_EQ(Scene(), "StartUp") << "the menu waits 8 s for its ad image";
  ASSERT_TRUE(StepUntil([this] { return Scene() == "Menu"; }, 30.0)) << Scene();
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(Ads("IsMenuLoaded"), true);

  // Level 1 with the bot: the race reports itself, the level-complete page paces its ad.
  Do({{"cmd", "set"}, {"type", "AdManager"}, {"field", "LcAdDelay"}, {"value", 3.0}});
  EXPECT_EQ(Ads("AdIndexAtRAdsList"), 0);
  const double lastShowBefore = Ads("LastAdShownTime").get<double>();
  // The level-complete page also shows an interstitial of its own; one that reaches the screen
  // pauses the application, which the race answers with its pause page, stopping game time.
  // Here it fails to display, so the paced ad is what this test watches.
  Do({{"cmd", "ads"}, {"format", "interstitial"}, {"show", "fail"}});
  EXPECT_EQ(Do({{"cmd", "bot"}, {"enabled", true}})["enabled"], true);
  Do({{"cmd", "setpref"}, {"key", "selectedLevel"}, {"int", 1}});
  Do({{"cmd", "set"}, {"type", "Loading"}, {"field", "nextlevel"}, {"value", "InGameNew"}});
  const int raceLog = Do({{"cmd", "log"}, {"since", 0}})["next"].get<int>();
  Do({{"cmd", "load"}, {"scene", "Loading"}});
  ASSERT_TRUE(StepUntil([this] { return Scene() == "InGameNew"; }, 30.0)) << Scene();
  Step(0.5);
  EXPECT_EQ(Logged("----- RunActions pageType=InGame", raceLog), 1);
  ASSERT_TRUE(StepUntil([this] { return Shown("LevelCompletePage"); }, kLongestRace, 0.2));
  const double pageAt = Time();

  ASSERT_TRUE(
      StepUntil([&] { return Ads("LastAdShownTime").get<double>() != lastShowBefore; }, 5.0, 0.1));
  const double shownAt = Ads("LastAdShownTime").get<double>();
  EXPECT_NEAR(shownAt - pageAt, 3.0, 0.25);
  EXPECT_EQ(Ads("AdIndexAtRAdsList"), 1);
  EXPECT_EQ(Coins(), scenes::kWelcomeGiftReward + 200);
}

}  // namespace
