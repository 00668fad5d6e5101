// A damaged store: a "selectedLevel" or "selectedCar" outside its list. The way into the race
// is the player's own (the loading screen), and the race runs to a result page anyway.
#include <string>

#include "frontend/loading/go_through_loading.h"
#include "scenes/race_run.h"

namespace {

using scenes_test::RaceRun;

struct Stored {
  int level;
  int bike;
};

class StoredChoiceOutOfRange : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredChoiceOutOfRange, TheRaceStillRunsToItsEnd) {
  RaceRun run;
  run.store().SetInt(progress::GameData::selectedLevel, GetParam().level);
  run.store().SetInt(progress::GameData::selectedCar, GetParam().bike);
  run.store().SetInt("TutorialPanel", 1);
  scenes::RaceAutopilot::SetWanted(true);
  run.engine.LoadSceneNow("Loading");
  frontend::GoThroughLoading("InGameNew");
  ASSERT_TRUE(run.RunUntil([&] { return run.manager() != nullptr; }, 5.0))
      << "the race never opened";
  // One bike and one level are raced, and a train runs on that level's railway.
  int bikes = 0, levels = 0;
  for (const engine::GameObject* b : run.manager()->allBikes) bikes += b->activeSelf() ? 1 : 0;
  for (const engine::GameObject* l : run.manager()->allLevels) levels += l->activeSelf() ? 1 : 0;
  EXPECT_EQ(bikes, 1);
  EXPECT_EQ(levels, 1);
  ASSERT_TRUE(run.RaceToTheEnd(400.0)) << "the race never ended";
  EXPECT_GT(run.LogCount(engine::LogLevel::Warning, "outside"), 0);
  EXPECT_EQ(run.LogCount(engine::LogLevel::Error, "Exception"), 0);
}

INSTANTIATE_TEST_SUITE_P(DamagedStore, StoredChoiceOutOfRange,
                         ::testing::Values(Stored{0, 1}, Stored{21, 1}, Stored{-7, 1}, Stored{1, 0},
                                           Stored{1, 16}, Stored{99, 99}),
                         [](const ::testing::TestParamInfo<Stored>& stored) {
                           auto number = [](int n) {
                             return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
                           };
                           return "Level" + number(stored.param.level) + "Bike" +
                                  number(stored.param.bike);
                         });

}  // namespace
