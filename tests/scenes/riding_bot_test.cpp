// The riding bot as the program offers it: the driver's "bot" command and the demo's race.
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/bot/race_demo.h"
#include "app/demo.h"
#include "app/driver.h"
#include "app/game.h"
#include "engine/core/log.h"
#include "frontend/loading/loading.h"
#include "progress/game_data.h"
#include "race/game_manager.h"
#include "scenes/start_up_scene.h"
#include "scenes/world/race_autopilot.h"

namespace {

using engine::Value;

// The bot's switch and the Loading scene's next level are statics that outlive the game, so the
// destructor resets both. Without that, a test that stops half way would leave a bot or a pending
// race to the next one in the process.
struct BotSession : ::testing::Test {
  ~BotSession() override {
    scenes::RaceAutopilot::SetWanted(false);
    frontend::Loading::nextlevel.clear();
  }
  app::Game game{app::Game::Setup{}};
};

TEST_F(BotSession, TheDriverSwitchesTheBotOnForTheRaceAndItsAnswerTellsTheTimes) {
  game.Start();
  app::Driver driver(game.engine(), 60.0);
  // A fresh install opens on the welcome gift; claimed, the game goes on to the menu.
  driver.Handle({{"cmd", "step"}, {"seconds", 1}});
  EXPECT_EQ(driver.Handle({{"cmd", "tap"}, {"name", "ClaimButton"}})["clicked"], true);
  // A "bot" command without "enabled" only asks, so this reads the state before any race: no bot
  // wanted, none riding.
  Value answer = driver.Handle({{"cmd", "bot"}});
  EXPECT_EQ(answer["enabled"], false);
  EXPECT_EQ(answer["racing"], false);

  // Switched on before the race: the race takes it when it opens.
  EXPECT_EQ(driver.Handle({{"cmd", "bot"}, {"enabled", true}})["enabled"], true);
  EXPECT_EQ(driver.Handle({{"cmd", "setpref"}, {"key", "selectedLevel"}, {"int", 3}})["ok"], true);
  EXPECT_EQ(driver.Handle({{"cmd", "set"},
                           {"type", "Loading"},
                           {"field", "nextlevel"},
                           {"value", "InGameNew"}})["ok"],
            true);
  // These 60 seconds have to cover the loading, the countdown and the whole ride, since the checks
  // below want level 3 complete. A slower bot or a longer level needs a larger number here.
  driver.Handle({{"cmd", "step"}, {"seconds", 60}});
  answer = driver.Handle({{"cmd", "bot"}});
  EXPECT_EQ(answer["racing"], true);
  EXPECT_GT(answer["raceStartTime"].get<double>(), 8.0);
  EXPECT_GT(answer["bikeFinishTime"].get<double>(), answer["raceStartTime"].get<double>());
  EXPECT_TRUE(race::GameManager::instance->isLevelComplete);

  // Off: the bike is the player's again, and nobody rides the next race.
  answer = driver.Handle({{"cmd", "bot"}, {"enabled", false}});
  EXPECT_EQ(answer["enabled"], false);
  // "enabled" and "racing" are separate answers. The race scene is still open after its finish, so
  // "racing" stays true while the wish for a bot is already withdrawn.
  EXPECT_EQ(answer["racing"], true);
  EXPECT_FALSE(scenes::RaceAutopilot::wanted());

  // The switch takes a boolean only; the string "yes" is refused with ok false rather than read as
  // true.
  EXPECT_EQ(driver.Handle({{"cmd", "bot"}, {"enabled", "yes"}})["ok"], false);
}

TEST_F(BotSession, TheDemoRacesLevelOneOnTheFirstBikeOnFreshProgressAndSaysItWon) {
  auto scenario = app::MakeDemoScenario();
  // The story lines checked below are the race demo's own, so another kind of scenario stops the
  // test here instead of failing on each line.
  ASSERT_NE(dynamic_cast<app::RaceDemo*>(scenario.get()), nullptr);
  std::ostringstream out;
  EXPECT_EQ(app::PlayDemo(game, *scenario, 60.0, out), 0);
  const std::string story = out.str();
  EXPECT_NE(story.find("scene \"InGameNew\" loaded"), std::string::npos) << story;
  EXPECT_NE(story.find("Demo: level 1 \"Green Valley\" on bike 1"), std::string::npos) << story;
  EXPECT_NE(story.find("Demo: the bike won"), std::string::npos) << story;
  EXPECT_NE(story.find("Demo: the welcome gift is claimed"), std::string::npos) << story;
  // Fresh progress starts at 0 coins, so the total is the welcome gift plus 200 from the race. The
  // same sum is looked for in the printed story and in the stored preferences, which shows that
  // the demo prints what was saved.
  const int coins = scenes::kWelcomeGiftReward + 200;
  EXPECT_NE(story.find(fmt::format("coins now {}, level 2 unlocked", coins)), std::string::npos)
      << story;
  EXPECT_EQ(game.prefs().GetInt(progress::GameData::totalMoney, 0), coins);
}

}  // namespace
