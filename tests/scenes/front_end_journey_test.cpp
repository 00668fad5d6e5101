// A new player's first session, driven through the automation driver as a finger would: the
// welcome gift, menu, level selection, garage, the race ridden by the bot, the result page back to
// the menu, and the garage's second bike bought with the coins won.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game.h"
#include "engine/core/log.h"
#include "frontend/loading/loading.h"
#include "frontend/menu/menu_manager.h"
#include "scenes/bike_table.h"
#include "scenes/world/race_autopilot.h"

namespace {

using engine::Value;

constexpr double kFps = 50.0;
// Long enough for the menu camera's tweens and a loading screen.
constexpr double kSettle = 3.0;
// Far beyond a race's length, so a race that never ends fails the test instead of hanging it.
constexpr double kLongestRace = 300.0;

const std::string kMainMenu = "MenuCanvas/MainMenuPage";
const std::string kLevelSelection = "MenuCanvas/LevelSelectionPage";
const std::string kGarage = "MenuCanvas/GaragePage";

std::string LevelButton(int level) {
  return kLevelSelection + "/LevelScroll/LevelContent/Level" + std::to_string(level);
}

class FrontEndJourney : public ::testing::Test {
 protected:
  ~FrontEndJourney() override {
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
  // Taps the button at `path` and lets the game settle; whether the button took the click.
  bool Tap(const std::string& path) {
    const bool clicked = TapOnly(path);
    Step(kSettle);
    return clicked;
  }
  // A bare name for objects only one scene has; a path for the menu's repeated names.
  bool TapOnly(const std::string& path) {
    const char* by = path.find('/') == std::string::npos ? "name" : "path";
    lastTap = Do({{"cmd", "tap"}, {by, path}});
    return lastTap["clicked"] == true;
  }
  std::string Scene() {
    const Value name = Do({{"cmd", "scene"}})["name"];
    return name.is_string() ? name.get<std::string>() : "";
  }
  bool Showing(const std::string& path) {
    const Value answer = Do({{"cmd", "find"}, {"path", path}});
    return answer["found"] == true && answer["activeInHierarchy"] == true;
  }
  bool ShowingNamed(const std::string& name) {
    const Value answer = Do({{"cmd", "find"}, {"name", name}});
    // Found by name: the race scene has one page of each.
    return answer["found"] == true && answer["activeInHierarchy"] == true;
  }
  Value Pref(const std::string& key) { return Do({{"cmd", "pref"}, {"key", key}}); }
  int Coins() {
    const Value n = Pref("totalMoney")["int"];
    return n.is_number_integer() ? n.get<int>() : 0;
  }
  // Steps a second at a time until `done` holds; whether it did within `seconds`.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0) {
      if (done()) return true;
      Step(1.0);
    }
    return done();
  }

  // From level selection: picks `level`, rides the garage's shown bike with the bot, and waits
  // for the result page.
  void RaceLevel(int level) {
    ASSERT_TRUE(Showing(kLevelSelection));
    ASSERT_TRUE(Tap(LevelButton(level))) << "level " << level << ": " << lastTap.dump();
    ASSERT_TRUE(Showing(kGarage));
    EXPECT_EQ(Do({{"cmd", "bot"}, {"enabled", true}})["enabled"], true);
    ASSERT_TRUE(TapOnly(kGarage + "/PlayButton"));
    EXPECT_EQ(Scene(), "Loading");
    ASSERT_TRUE(StepUntil([this] { return Scene() == "InGameNew"; }, 30.0)) << Scene();
    EXPECT_EQ(Pref("selectedLevel")["int"], level);
    ASSERT_TRUE(StepUntil(
        [this] { return ShowingNamed("LevelCompletePage") || ShowingNamed("LevelFailedPage"); },
        kLongestRace));
    ASSERT_TRUE(ShowingNamed("LevelCompletePage")) << "the bot lost level " << level;
    // The bot rode it from the start lights to the line.
    const Value bot = Do({{"cmd", "bot"}});
    EXPECT_EQ(bot["racing"], true);
    EXPECT_GT(bot["bikeFinishTime"].get<double>(), bot["raceStartTime"].get<double>());
  }

  // From the level-complete page: continue, which opens the menu on level selection. The
  // page's interstitial paused the game, so the race's pause page is up first.
  void Continue() {
    ASSERT_TRUE(ShowingNamed("PausePage"));
    EXPECT_FALSE(TapOnly("ContinueButton")) << "the pause page is in front";
    ASSERT_TRUE(TapOnly("ResumeButton")) << lastTap.dump();
    ASSERT_TRUE(TapOnly("ContinueButton"));
    EXPECT_EQ(Scene(), "Loading");
    ASSERT_TRUE(StepUntil([this] { return Scene() == "Menu"; }, 30.0)) << Scene();
    Step(kSettle);
    EXPECT_TRUE(Showing(kLevelSelection));
    EXPECT_FALSE(Showing(kMainMenu));
  }

  Value lastTap;
  app::Game game{app::Game::Setup{}};
  app::Driver driver{game.engine(), kFps};
};

TEST_F(FrontEndJourney, ANewPlayerWinsTwoRacesAndBuysTheSecondBike) {
  game.Start();
  Step(1.0);
  ASSERT_TRUE(ShowingNamed("WelcomeGiftPage"));
  ASSERT_TRUE(TapOnly("ClaimButton"));
  ASSERT_TRUE(StepUntil([this] { return Scene() == "Menu"; }, 30.0)) << Scene();
  Step(kSettle);
  EXPECT_TRUE(Showing(kMainMenu));
  const int gift = Coins();
  EXPECT_GT(gift, 0);
  EXPECT_EQ(Pref("level2")["exists"], false);

  // A locked level takes no one to the garage.
  ASSERT_TRUE(Tap(kMainMenu + "/PlayButton"));
  EXPECT_TRUE(Showing(kLevelSelection));
  Tap(LevelButton(2));
  EXPECT_FALSE(Showing(kGarage));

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
  ASSERT_TRUE(Tap(LevelButton(3))) << lastTap.dump();
  ASSERT_TRUE(Showing(kGarage));
  ASSERT_TRUE(Tap(kGarage + "/NextButton"));
  EXPECT_TRUE(Showing(kGarage + "/PricePatch"));
  EXPECT_FALSE(Showing(kGarage + "/SelectButton"));
  EXPECT_EQ(Pref("car1")["exists"], false);
  ASSERT_TRUE(Tap(kGarage + "/PricePatch/BuyButton"));
  EXPECT_EQ(Pref("car1")["text"], "unlocked");
  EXPECT_EQ(Coins(), gift + 600 - price);
  EXPECT_EQ(Pref("selectedCar")["int"], 2);
  EXPECT_FALSE(Showing(kGarage + "/PricePatch"));
  EXPECT_FALSE(Showing(kGarage + "/NotEnoughMoneyPanel"));
  EXPECT_TRUE(Showing(kGarage + "/PlayButton"));
}

}  // namespace
