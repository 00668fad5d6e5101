// A new player's first session, driven through the automation driver as a finger would: the
// welcome gift, menu, level selection, garage, the race ridden by the bot, the result page back to
// the menu, and the garage's second bike bought with the coins won.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenes/bike_table.h"
#include "scenes/journey.h"

namespace {

using engine::Value;

// Long enough for the menu camera's tweens and a loading screen.
constexpr double kSettle = 3.0;

const std::string kMainMenu = "MenuCanvas/MainMenuPage";
const std::string kLevelSelection = "MenuCanvas/LevelSelectionPage";
const std::string kGarage = "MenuCanvas/GaragePage";

std::string LevelButton(int level) {
  return kLevelSelection + "/LevelScroll/LevelContent/Level" + std::to_string(level);
}

class FrontEndJourney : public scenes_test::Journey {
 protected:
  // Taps the button at `path` and lets the game settle; whether the button took the click.
  bool TapAndSettle(const std::string& path) {
    const bool clicked = Tap(path);
    Step(kSettle);
    return clicked;
  }

  // From level selection: picks `level`, rides the garage's shown bike with the bot, and waits
  // for the result page.
  void RaceLevel(int level) {
    ASSERT_TRUE(Shown(kLevelSelection));
    ASSERT_TRUE(TapAndSettle(LevelButton(level))) << "level " << level << ": " << lastTap.dump();
    ASSERT_TRUE(Shown(kGarage));
    EXPECT_EQ(Do({{"cmd", "bot"}, {"enabled", true}})["enabled"], true);
    ASSERT_TRUE(Tap(kGarage + "/PlayButton"));
    EXPECT_EQ(Scene(), "Loading");
    ASSERT_TRUE(StepUntil([this] { return Scene() == "InGameNew"; }, 30.0)) << Scene();
    EXPECT_EQ(Pref("selectedLevel")["int"], level);
    ASSERT_TRUE(StepUntil([this] { return Shown("LevelCompletePage") || Shown("LevelFailedPage"); },
                          kLongestRace));
    ASSERT_TRUE(Shown("LevelCompletePage")) << "the bot lost level " << level;
    // The bot rode it from the start lights to the line.
    const Value bot = Do({{"cmd", "bot"}});
    EXPECT_EQ(bot["racing"], true);
    EXPECT_GT(bot["bikeFinishTime"].get<double>(), bot["raceStartTime"].get<double>());
  }

  // From the level-complete page: continue, which opens the menu on level selection. The
  // page's interstitial paused the game, so the race's pause page is up first.
  void Continue() {
    ASSERT_TRUE(Shown("PausePage"));
    // It may have come up only just now: its buttons grow in before a finger can reach them.
    Step(1.0);
    EXPECT_FALSE(Tap("ContinueButton")) << "the pause page is in front";
    ASSERT_TRUE(Tap("ResumeButton")) << lastTap.dump();
    ASSERT_TRUE(Tap("ContinueButton"));
    EXPECT_EQ(Scene(), "Loading");
    ASSERT_TRUE(StepUntil([this] { return Scene() == "Menu"; }, 30.0)) << Scene();
    Step(kSettle);
    EXPECT_TRUE(Shown(kLevelSelection));
    EXPECT_FALSE(Shown(kMainMenu));
  }
};

TEST_F(FrontEndJourney, ANewPlayerWinsTwoRacesAndBuysTheSecondBike) {
  game.Start();
  Step(1.0);
  ASSERT_TRUE(Shown("WelcomeGiftPage"));
  ASSERT_TRUE(Tap("ClaimButton"));
  ASSERT_TRUE(StepUntil([this] { return Scene() == "Menu"; }, 30.0)) << Scene();
  Step(kSettle);
  EXPECT_TRUE(Shown(kMainMenu));
  const int gift = Coins();
  EXPECT_GT(gift, 0);
  EXPECT_EQ(Pref("level2")["exists"], false);

  // A locked level takes no one to the garage.
  ASSERT_TRUE(TapAndSettle(kMainMenu + "/PlayButton"));
  EXPECT_TRUE(Shown(kLevelSelection));
  TapAndSettle(LevelButton(2));
  EXPECT_FALSE(Shown(kGarage));

  // The first win pays level 1's 200 coins and opens level 2.
  ASSERT_NO_FATAL_FAILURE(RaceLevel(1));
  EXPECT_EQ(Coins(), gift + 200);
  EXPECT_EQ(Pref("level2")["text"], "unlocked");
  ASSERT_NO_FATAL_FAILURE(Continue());

  // Level 2 pays 400 more; the gift and the two wins pay for the second bike, so the coins
  // are earned in the game rather than written into the store.
  const int price = scenes::BikeTable().at(1).price;
  ASSERT_LE(price, gift + 600);
  ASSERT_NO_FATAL_FAILURE(RaceLevel(2));
  EXPECT_EQ(Coins(), gift + 600);
  EXPECT_EQ(Pref("level3")["text"], "unlocked");
  ASSERT_NO_FATAL_FAILURE(Continue());

  // The list has scrolled on to the newest level; its garage shows the bike last ridden, and
  // the next one is for sale.
  ASSERT_TRUE(TapAndSettle(LevelButton(3))) << lastTap.dump();
  ASSERT_TRUE(Shown(kGarage));
  ASSERT_TRUE(TapAndSettle(kGarage + "/NextButton"));
  EXPECT_TRUE(Shown(kGarage + "/PricePatch"));
  EXPECT_FALSE(Shown(kGarage + "/SelectButton"));
  EXPECT_EQ(Pref("car1")["exists"], false);
  ASSERT_TRUE(TapAndSettle(kGarage + "/PricePatch/BuyButton"));
  EXPECT_EQ(Pref("car1")["text"], "unlocked");
  EXPECT_EQ(Coins(), gift + 600 - price);
  EXPECT_EQ(Pref("selectedCar")["int"], 2);
  EXPECT_FALSE(Shown(kGarage + "/PricePatch"));
  EXPECT_FALSE(Shown(kGarage + "/NotEnoughMoneyPanel"));
  EXPECT_TRUE(Shown(kGarage + "/PlayButton"));
}

}  // namespace
