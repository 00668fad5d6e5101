// The rival trains: the train of each level, the level label, and when the train starts.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "race/ai_train_speed.h"
#include "race/all_ai_trains.h"
#include "race/race_scene.h"
#include "race/train_manager.h"
#include "race/train_table.h"

namespace {

using race_test::RaceScene;
using race_test::RaceWorld;

TEST(TrainTable, EachLevelRacesItsTrainAndLevelsBelowOneKeepTheScenesChoice) {
  struct Case {
    int level;
    int train;
  };
  const Case cases[] = {{1, 0}, {2, 2}, {3, 1},  {4, 1},  {5, 2},  {6, 3}, {7, 1},
                        {8, 2}, {9, 3}, {10, 3}, {20, 3}, {21, 3}, {0, 7}, {-4, 7}};
  for (const Case& c : cases) EXPECT_EQ(race::TrainNumberForLevel(c.level, 7), c.train) << c.level;
}

TEST(RivalTrains, TheChosenTrainAloneIsActivatedAndTheLabelNamesTheLevel) {
  struct Case {
    int level;
    int train;
    int shown;  // the level raced and named on the label
  };
  // A stored 0 names no level of the scene, so level 1 is raced, with its train.
  for (const Case c : {Case{12, 3, 12}, Case{7, 1, 7}, Case{0, 0, 1}}) {
    SCOPED_TRACE(c.level);
    RaceWorld w;
    w.Build(c.level, 1, {.levels = 20, .trains = true}, [&w] { w.trains->currentAiTrainNum = 2; });
    w.Frames(3);
    ASSERT_EQ(race::AllAiTrains::_instance, w.trains);
    EXPECT_EQ(w.trains->currentAiTrainNum, c.train);
    EXPECT_EQ(w.trains->currentTrain, w.trains->allAiTrains[static_cast<std::size_t>(c.train)]);
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(w.trains->allAiTrains[static_cast<std::size_t>(t)]->activeSelf(), t == c.train)
          << t;
    }
    EXPECT_EQ(w.manager->whichLeveltext->text, "Level " + std::to_string(c.shown));
    EXPECT_EQ(race::AiTrainSpeed::instance,
              w.trains->currentTrain->GetComponent<race::AiTrainSpeed>())
        << "the chosen train's control";
  }
}

// The segment under the train holds it with the stop settings, then runs it with the start ones.
bool Held(const kits::TrackSegment* s) {
  return s->driveTargetSpeed == 0.0f && s->driveMaxForce == 0.0f && s->brakeTargetSpeed == 0.0f &&
         s->brakeMaxForce == 0.0f;
}
bool Running(const kits::TrackSegment* s) {
  return s->driveTargetSpeed == 300.0f && s->driveMaxForce == 300.0f &&
         s->brakeTargetSpeed == 300.0f && s->brakeMaxForce == 300.0f;
}

TEST_F(RaceScene, WithoutASkipTheTrainWaitsTwelveSecondsOfGameTimeEvenThroughAFrozenPopup) {
  Build(3, 1, {.trains = true});
  Frames(2);
  const double start = GameTime();  // the train's first run
  kits::TrackSegment* under = SegmentUnder(1);
  EXPECT_TRUE(Held(under)) << "the scene's own drive is overridden while held";
  RunUntil(4.0);
  manager->ShowWatchVideo();  // a minute of real time with the clock stopped
  for (int i = 0; i < 3000; ++i) Frame();
  manager->SkipWatchVideo();
  RunUntil(start + 11.95);
  EXPECT_TRUE(Held(under));
  EXPECT_EQ(locomotives[1]->speed, 0.0f);
  RunUntil(start + 12.05);
  EXPECT_TRUE(Running(under));
  RunUntil(start + 14.0);
  EXPECT_GT(locomotives[1]->speed, 0.0f);
  kits::TrackSegment* next = locomotives[1]->track->segments()[1];
  EXPECT_EQ(next->driveTargetSpeed, 150.0f) << "only the segment under the train is changed";
}

TEST_F(RaceScene, ASkipAtThreeSecondsStartsTheTrainAtSevenAndNotAgainAtTwelve) {
  Build(3, 1, {.trains = true});
  Frames(2);
  const double start = GameTime();
  kits::TrackSegment* under = SegmentUnder(1);
  RunUntil(start + 3.0);
  manager->SkipClick();
  RunUntil(start + 6.95);
  EXPECT_TRUE(Held(under));
  RunUntil(start + 7.05);
  EXPECT_TRUE(Running(under));
  // Had the first start stayed pending, it would write the start settings again at 12 s;
  // the stop settings written in between show whether it does.
  race::AiTrainSpeed::instance->StopTrain();
  RunUntil(start + 13.0);
  EXPECT_TRUE(Held(under));
}

TEST_F(RaceScene, TheTrainManagerHoldsTheChosenTrainWhenItFirstRuns) {
  Build(3, 1, {.trains = true});
  Frames(2);
  race::AiTrainSpeed::instance->StartTrain();
  auto* object = engine::GameObject::Create("TrainManager");
  object->AddComponent<race::TrainManager>();
  Frame();
  EXPECT_TRUE(Held(SegmentUnder(1)));
}

}  // namespace
