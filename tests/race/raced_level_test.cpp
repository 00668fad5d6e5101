// A stored "selectedLevel" the scene has no level for races level 1, and then everything in the
// race goes by level 1: the level shown, the train, the label, the help picture, the payout,
// the unlock and the scores. Nothing is paid or unlocked for the stored number.
#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "race/all_ai_trains.h"
#include "race/level_complete.h"
#include "race/race_scene.h"
#include "race/train_table.h"

namespace {

using race_test::RaceWorld;

struct Stored {
  const char* what;  // for the trace
  std::function<void(platform::PreferenceStore&)> write;
  int raced;
  const char* said;  // what the warning must say was stored; null when none is due
};

TEST(RacedLevel, EveryPartOfTheRaceGoesByTheLevelActuallyRaced) {
  auto level = [](int n) {
    return [n](platform::PreferenceStore& s) { s.SetInt("selectedLevel", n); };
  };
  const Stored cases[] = {
      {"in range", level(7), 7, nullptr},
      {"the first", level(1), 1, nullptr},
      {"the last", level(10), 10, nullptr},
      {"one past the scene's levels", level(11), 1, "(11)"},
      {"one past the game's levels", level(21), 1, "(21)"},
      {"a million", level(1000000), 1, "(1000000)"},
      {"the largest int", level(INT_MAX), 1, "(2147483647)"},
      {"zero", level(0), 1, "(0)"},
      {"negative", level(-7), 1, "(-7)"},
      {"the smallest int", level(INT_MIN), 1, "(-2147483648)"},
      {"absent", [](platform::PreferenceStore&) {}, 1, "(nothing)"},
      {"a text", [](platform::PreferenceStore& s) { s.SetString("selectedLevel", "fi\nve"); }, 1,
       "(the text \"fi\\x0ave\")"},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.what);
    RaceWorld w;
    c.write(w.install.store());
    w.install.store().SetInt("selectedCar", 1);
    race::LevelComplete* page = nullptr;
    w.Open({.trains = true, .startCamera = true},
           [&] { page = w.manager->levelCompletePage->AddComponent<race::LevelComplete>(); });

    for (int n = 1; n <= 10; ++n) EXPECT_EQ(w.Level(n)->activeSelf(), n == c.raced) << n;
    w.Frames(3);
    EXPECT_EQ(w.manager->whichLeveltext->text, "Level " + std::to_string(c.raced));
    EXPECT_EQ(w.trains->currentAiTrainNum, race::TrainNumberForLevel(c.raced, -1));
    // A fresh install's first race of level 1 opens on the help picture.
    w.RunUntil(8.1);
    EXPECT_EQ(w.manager->helpImage->activeSelf(), c.raced == 1);

    w.manager->levelCompletePage->SetActive(true);
    w.Frame();
    const platform::PreferenceStore& store = w.install.store();
    const int payout = 200 * c.raced;
    EXPECT_EQ(page->levelScore, payout);
    EXPECT_EQ(store.GetInt("totalMoney"), payout);
    EXPECT_EQ(store.GetInt("totalScore"), payout);
    EXPECT_EQ(store.GetInt("levelscore" + std::to_string(c.raced)), payout);
    EXPECT_EQ(store.GetInt("totalUnlockedLevels"), c.raced);
    EXPECT_EQ(store.GetString("level" + std::to_string(c.raced + 1)), "unlocked");
    int unlocked = 0, paid = 0;
    for (int n = 1; n <= 30; ++n) {
      unlocked += store.HasKey("level" + std::to_string(n)) ? 1 : 0;
      paid += store.HasKey("levelscore" + std::to_string(n)) ? 1 : 0;
    }
    EXPECT_EQ(unlocked, 1) << "only the level after the raced one";
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(store.HasKey("level1000001"));
    EXPECT_FALSE(store.HasKey("levelscore1000000"));

    int warnings = 0;
    for (const std::string& line : w.log.Lines(engine::LogLevel::Warning)) {
      if (line.find("\"selectedLevel\"") == std::string::npos) continue;
      ++warnings;
      if (c.said) {
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
      }
    }
    EXPECT_EQ(warnings, c.said ? 1 : 0) << "one warning, from the race controller";
  }
}

}  // namespace
