// Whole races on the real race scene, with its physics: the bot winning and losing, a bike
// ridden into the train, and the train's sensors telling who leads.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "kits/bot/bike_bot.h"
#include "kits/rail/cart.h"
#include "kits/rail/track_segment.h"
#include "race/all_ai_trains.h"
#include "scenes/race_run.h"

namespace {

using scenes_test::RaceRun;

bool Unpaid(RaceRun& run) {
  return !run.store().HasKey(progress::GameData::totalMoney) && !run.store().HasKey("level2") &&
         !run.store().HasKey("levelscore1") && !run.store().HasKey(progress::GameData::totalScore);
}

TEST(RaceOutcome, TheBotWinsLevelOneOnTheFirstBikeAndIsPaid) {
  RaceRun run;
  run.Open(1, 1, true);
  ASSERT_TRUE(run.RaceToTheEnd(200.0)) << "the race did not end";
  EXPECT_TRUE(run.manager()->isLevelComplete);
  EXPECT_FALSE(run.manager()->isLevelFailed);
  EXPECT_EQ(run.manager()->finishedPlayer, "bike");
  EXPECT_EQ(run.store().GetInt(progress::GameData::totalMoney, 0), 200);
  EXPECT_TRUE(progress::GameData::IsUnlocked("level2"));
  EXPECT_EQ(run.store().GetInt("levelscore1", 0), 200);
  // The bike really crossed the line first, and the train after it.
  run.Run(10.0);
  const scenes::RaceAutopilot* pilot = run.pilot();
  ASSERT_GT(pilot->bikeFinishTime, pilot->raceStartTime);
  ASSERT_GT(pilot->trainFinishTime, pilot->bikeFinishTime);
  // A second train arrival changes nothing: the coins stay as paid.
  EXPECT_EQ(run.store().GetInt(progress::GameData::totalMoney, 0), 200);
}

TEST(RaceOutcome, TheBotOnTheFirstBikeLosesTheLastLevelAndNothingIsStored) {
  RaceRun run;
  run.Open(20, 1, true);
  ASSERT_TRUE(run.RaceToTheEnd(300.0)) << "the race did not end";
  EXPECT_TRUE(run.manager()->isLevelFailed);
  EXPECT_EQ(run.manager()->finishedPlayer, "train");
  EXPECT_TRUE(run.manager()->levelFailedPage->activeSelf());
  EXPECT_TRUE(Unpaid(run));
}

// Rides the bike as a player would, through its controls: onto the rails ahead of the waiting
// train, and stops there until the race is over. Returns the frame it ended in, or -1.
int RideOntoTheRails(RaceRun& run) {
  kits::BikeControl* bike = run.bike();
  const float railX = -70.0f;
  for (int i = 0; i < 1500; ++i) {
    const engine::Vec3 p = bike->transform()->position();
    const engine::Vec3 f = bike->transform()->forward();
    const float heading = std::atan2(f.x, f.z);
    const float wanted = p.x > railX + 8.0f ? -0.6f : 0.0f;  // head for the rails, then along them
    bike->Steer(std::clamp((wanted - heading) * 3.0f, -1.0f, 1.0f));
    const bool there = p.x <= railX + 8.0f;
    bike->AccelerateForward(there ? 0.0f : 0.6f);
    bike->AccelerateBackward(there && bike->forwardSpeed() > 5.0f ? 1.0f : 0.0f);
    run.Frames(1);
    if (run.Over()) return static_cast<int>(engine::Time::frameCount());
  }
  return -1;
}

TEST(RaceOutcome, ABikeRiddenIntoTheTrainFailsTheLevelAtOnceAndStopsTheTrain) {
  RaceRun run;
  run.Open(1, 1, false);
  // As the player: the boost offer declined, then wait for "go".
  ASSERT_TRUE(run.RunUntil([&] { return run.manager()->watchVideoPopUp->activeSelf(); }, 20.0));
  run.manager()->SkipWatchVideo();
  ASSERT_TRUE(run.RunUntil([&] { return run.bike()->inputEnabled; }, 10.0));
  std::vector<int> crashFrames;
  run.bike()->onCollision.Add([&](kits::BikeControl&, const engine::Collision& hit) {
    if (hit.gameObject && hit.gameObject->CompareTag("AiTrain")) {
      crashFrames.push_back(static_cast<int>(engine::Time::frameCount()));
    }
  });
  const int lostAt = RideOntoTheRails(run);
  ASSERT_GT(lostAt, 0) << "the train never reached the bike";
  ASSERT_FALSE(crashFrames.empty());
  // At once: the page opens in the frame of the collision, not 2 s later.
  EXPECT_EQ(lostAt, crashFrames.front());
  EXPECT_TRUE(run.manager()->isLevelFailed);
  EXPECT_TRUE(run.manager()->finishedPlayer.empty());
  EXPECT_TRUE(run.manager()->levelFailedPage->activeSelf());
  EXPECT_TRUE(run.bike()->crashed);
  // The train brakes hard where it hit the bike and stays there.
  kits::Cart* loco = kits::Cart::FindFirstCart(race::AllAiTrains::_instance->currentTrain);
  EXPECT_EQ(loco->CurrentSegment()->driveTargetSpeed, 0.0f);
  EXPECT_EQ(loco->CurrentSegment()->driveMaxForce, 5000.0f);
  run.Run(3.0);
  EXPECT_NEAR(loco->speed, 0.0f, 1e-3f);
  EXPECT_TRUE(Unpaid(run));
}

TEST(RaceOutcome, TheTrainsSensorsSeeTheBikeFallBehindAndThenTakeTheLead) {
  // Level 8 starts the bike behind the train: the train leads first, until the bike passes it.
  RaceRun run;
  run.Open(8, 15, true);
  std::vector<std::string> leaders;
  bool trainMessage = false, bikeMessage = false;
  run.RunUntil(
      [&] {
        const std::string& now = run.manager()->firstPlayer;
        if (leaders.empty() || leaders.back() != now) leaders.push_back(now);
        trainMessage = trainMessage || run.manager()->trainOverTakeTxt->activeSelf();
        bikeMessage =
            bikeMessage || (leaders.size() > 2 && run.manager()->bikeOverTakeTxt->activeSelf());
        return run.Over();
      },
      200.0);
  ASSERT_TRUE(run.Over());
  EXPECT_EQ(leaders, (std::vector<std::string>{"Bike", "Train", "Bike"}));
  EXPECT_TRUE(trainMessage);
  EXPECT_TRUE(bikeMessage);
  EXPECT_TRUE(run.manager()->isLevelComplete);
}

// The balance the levels are tuned to: whatever the level, a good enough bike wins it. One test
// per level, so that they run side by side.
struct EveryLevel : ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsWonByTheBotOnTheBestBike) {
  const int level = GetParam();
  RaceRun run;
  run.Open(level, 15, true);
  ASSERT_TRUE(run.RaceToTheEnd(300.0)) << "level " << level << " did not end";
  EXPECT_TRUE(run.manager()->isLevelComplete);
  EXPECT_EQ(run.store().GetInt(progress::GameData::totalMoney, 0), level * 200);
}

INSTANTIATE_TEST_SUITE_P(RaceOutcome, EveryLevel, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return "Level" + std::to_string(level.param);
                         });

}  // namespace
