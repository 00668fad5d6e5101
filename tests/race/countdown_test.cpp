// The opening of a race: the intro, the help picture or the boost offer, 3-2-1-go and the
// release of the bike, with and without a skip.
#include "race/game_start_camera.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "race/ai_train_speed.h"
#include "race/race_scene.h"

namespace {

using engine::GameObject;
using race_test::RaceScene;
using race_test::RaceWorld;

// Which countdown picture shows: "3", "2", "1", "go", "" for none, "?" for more than one.
std::string Picture(const race::GameStartCamera* c) {
  std::string shown;
  int n = 0;
  const std::pair<GameObject*, const char*> pictures[] = {
      {c->count3, "3"}, {c->count2, "2"}, {c->count1, "1"}, {c->go, "go"}};
  for (const auto& [o, name] : pictures) {
    if (o->activeSelf()) {
      shown = name;
      ++n;
    }
  }
  // Two pictures at once give "?", which matches none of the expected names, so an overlap fails
  // the test instead of passing as the last one found.
  return n > 1 ? "?" : shown;
}

TEST_F(RaceScene, WithoutASkipTheCountdownRunsFromEightSecondsAndReleasesTheBikeAt11Point6) {
  // Level 2, because on a fresh install level 1 would open with the help picture instead of the
  // offer.
  Build(2, 1, {.startCamera = true});
  Frame();  // first run
  // Times are counted from the end of the first frame, and the checks at 7.95 and 8.05 enclose the
  // 8 s mark.
  const double t0 = GameTime();
  RunUntil(t0 + 7.95);
  EXPECT_TRUE(startCamera->skipButton->activeSelf());
  EXPECT_FALSE(manager->watchVideoPopUp->activeSelf());
  RunUntil(t0 + 8.05);
  EXPECT_FALSE(startCamera->skipButton->activeSelf());
  EXPECT_TRUE(manager->allControls->activeSelf());
  EXPECT_TRUE(manager->watchVideoPopUp->activeSelf()) << "level 2: the boost offer";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const engine::Vec3 view = camera->transform().position();
  EXPECT_NEAR(view.x, 0.12f, 1e-4f);
  EXPECT_NEAR(view.y, 2.54f, 1e-4f);
  EXPECT_NEAR(view.z, -4.88f, 1e-4f);
  // Euler angles read back from 0 to 360, so a yaw of -2.8 appears as 357.2.
  EXPECT_NEAR(camera->transform().eulerAngles().y, 360.0f - 2.8f, 1e-3f);

  // Enough frames for the whole countdown if the clock were running. The waits use game time,
  // which the popup has stopped.
  for (int i = 0; i < 500; ++i) Frame();  // the popup left open: nothing counts
  EXPECT_EQ(Picture(startCamera), "");
  EXPECT_EQ(PlaysOf("Countdown"), 0);

  manager->SkipWatchVideo();
  // Time spent in the popup does not count, so release at 3.6 s from here is 8 + 3.6 = 11.6 s of
  // game time.
  const double resumed = GameTime();
  struct Step {
    double at;
    const char* picture;
  };
  // Each wait ends in the first frame at or after it is due, so later steps may come up to a
  // frame late per wait; the checks sit between the steps.
  for (const Step s : {Step{0.05, ""}, Step{0.5, "3"}, Step{1.5, "2"}, Step{2.5, "1"},
                       Step{3.3, "go"}, Step{3.5, "go"}}) {
    RunUntil(resumed + s.at);
    EXPECT_EQ(Picture(startCamera), s.picture) << "at " << s.at << " s after the popup";
  }
  // At 3.5 s "go" already shows but the bike is still held: the picture comes before the release.
  EXPECT_FALSE(manager->bikeScript->inputEnabled);
  // Leaves 0.15 s after the nominal 3.6 s for the waits that each end up to a frame late.
  RunUntil(resumed + 3.75);
  EXPECT_EQ(Picture(startCamera), "");
  EXPECT_TRUE(manager->bikeScript->inputEnabled) << "released";
  EXPECT_TRUE(chase->enabled());
  EXPECT_EQ(PlaysOf("Countdown"), 1) << "once, with the 3";
}

TEST_F(RaceScene, ASkipThreeSecondsInGoesStraightToThePopupAndTheTrainFollowsFourSecondsLater) {
  Build(2, 1, {.trains = true, .startCamera = true});
  Frames(2);
  const double t0 = GameTime();
  RunUntil(t0 + 3.0);
  // The skip button runs both skips.
  startCamera->SkipClick();
  // The manager's half of the skip switches off the level intros.
  manager->SkipClick();
  EXPECT_FALSE(startCamera->skipButton->activeSelf()) << "at once";
  EXPECT_TRUE(manager->watchVideoPopUp->activeSelf()) << "in the same moment";
  EXPECT_EQ(startCamera->val, 0);
  manager->SkipWatchVideo();
  // No frame has run since the skip and the popup stopped the clock, so this is also the game time
  // of the skip itself.
  const double skip = GameTime();
  RunUntil(skip + 3.5);
  EXPECT_FALSE(manager->bikeScript->inputEnabled);
  RunUntil(skip + 3.75);
  EXPECT_TRUE(manager->bikeScript->inputEnabled) << "the race starts 3.6 s after the skip";
  // Held across both checks below, so the change from 0 to 300 is seen on one and the same track
  // segment.
  kits::TrackSegment* under = SegmentUnder(2);
  RunUntil(skip + 3.95);
  EXPECT_EQ(under->driveTargetSpeed, 0.0f);
  RunUntil(skip + 4.05);
  EXPECT_EQ(under->driveTargetSpeed, 300.0f) << "the train 0.4 s after the bike";
  // Past the 8 s at which the opening would have gone on unskipped. If that first routine were
  // still alive, it would have played a second countdown by now.
  RunUntil(t0 + 9.0);
  EXPECT_EQ(PlaysOf("Countdown"), 1) << "the first, interrupted routine never counts down";
}

TEST(RaceOpening, TheHelpPictureComesOnlyBeforeTheFirstRaceOfLevelOne) {
  // Each on a fresh install.
  auto openingOf = [](int level) {
    // A world for each call gives each level its own empty store, so the key written by level 1
    // cannot reach level 2.
    RaceWorld w;
    w.Build(level, 1, {.startCamera = true});
    w.RunUntil(8.1);
    // The answers are copied out as plain values because the world, with its objects, ends with
    // this call.
    struct Seen {
      bool help;
      bool offer;
      bool stored;
      int tutorialPanel;
    } seen{w.manager->helpImage->activeSelf(), w.manager->watchVideoPopUp->activeSelf(),
           w.install.store().HasKey("TutorialPanel"),
           w.install.store().GetInt("TutorialPanel", -1)};
    return seen;
  };
  {
    const auto first = openingOf(1);
    EXPECT_TRUE(first.help);
    EXPECT_FALSE(first.offer);
    EXPECT_EQ(first.tutorialPanel, 1) << "stored when the picture shows, not when it closes";
  }
  {
    const auto level2 = openingOf(2);
    EXPECT_FALSE(level2.help);
    EXPECT_TRUE(level2.offer);
    EXPECT_FALSE(level2.stored) << "a fresh install's first race of level 2 leaves the key absent";
  }
}

TEST_F(RaceScene, TheSecondRaceOfLevelOneOffersTheBoostInstead) {
  // Puts in place what the first race of level 1 leaves behind.
  install.store().SetInt("TutorialPanel", 1);
  Build(1, 1, {.startCamera = true});
  RunUntil(8.1);
  EXPECT_FALSE(manager->helpImage->activeSelf());
  EXPECT_TRUE(manager->watchVideoPopUp->activeSelf());
}

TEST_F(RaceScene, ClosingTheHelpPictureLeadsToTheBoostOfferBeforeTheCountdown) {
  Build(1, 1, {.startCamera = true});
  RunUntil(8.1);
  // Closing a picture that never opened would make the rest of the test meaningless.
  ASSERT_TRUE(manager->helpImage->activeSelf());
  // Opens the boost offer without restarting the clock, so the 100 frames that follow bring the
  // countdown no nearer.
  manager->CloseHelp();
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(Picture(startCamera), "") << "the offer holds the countdown";
  manager->SkipWatchVideo();
  // The "3" comes shortly after the offer closes: not yet at 0.05 s in the unskipped opening, but
  // here by 0.15 s.
  RunUntil(GameTime() + 0.15);
  EXPECT_EQ(Picture(startCamera), "3");
}

}  // namespace
