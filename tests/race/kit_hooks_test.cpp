// What the race adds to the vehicle kits: a train hit loses the level once, other knocks only
// make a noise, a fall loses it 1.5 s later, the engine obeys "Sound", and a train that hits
// the bike brakes to a standstill.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "kits/bike/bike_rider.h"
#include "race/race_scene.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using race_test::RaceScene;

// A contact as the bike's body hears it, with `other` on the far side.
engine::Collision HitBy(GameObject* other) {
  // Only the object and its transform are filled in; the rest of the contact keeps its defaults.
  // `other` must not be null, since its transform is taken here.
  engine::Collision c;
  c.gameObject = other;
  c.transform = &other->transform();
  return c;
}

TEST_F(RaceScene, TheBikeTouchingAnythingButTheTrainOnlyMakesTheCrashSound) {
  Build(3, 1, {.trains = true});
  Frames(5);
  auto* rock = GameObject::Create("Rock");
  // The play log covers the whole run, so the test compares against a count taken just before the
  // hit.
  const int before = PlaysOn("/CrashSound");
  manager->bikeScript->OnCollisionEnter(HitBy(rock));
  Frame();
  EXPECT_EQ(PlaysOn("/CrashSound"), before + 1) << "the low crash sound, for every collision";
  // Three seconds outlast the 1.5 s between a fall and the loss, so a loss that was merely delayed
  // would show up too.
  RunUntil(GameTime() + 3.0);
  EXPECT_FALSE(manager->bikeScript->crashed);
  EXPECT_TRUE(manager->bikeScript->rider->seated());
  EXPECT_FALSE(manager->isLevelFailed);
  EXPECT_FALSE(manager->levelFailedPage->activeSelf());
}

TEST_F(RaceScene, TouchingTheTrainTwiceCrashesTheRiderAndFailsTheLevelOnce) {
  Build(3, 1, {.trains = true});
  Frames(5);
  // Locomotives count from 0 while Bike() counts from 1. BuildTrains tags each car "AiTrain", and
  // the hit is delivered by a direct call, so the train can stay far away on its own track.
  GameObject* car = locomotives[1]->gameObject();
  kits::BikeControl* bike = manager->bikeScript;
  bike->OnCollisionEnter(HitBy(car));
  EXPECT_TRUE(bike->crashed);
  EXPECT_FALSE(bike->rider->seated()) << "thrown off";
  Frame();
  EXPECT_TRUE(manager->isLevelFailed) << "in the frame of the hit";
  EXPECT_TRUE(manager->levelFailedPage->activeSelf());
  EXPECT_FALSE(Bike(1)->activeSelf());

  // The bike object is inactive by now, but a direct call still reaches the script. A repeated
  // loss would show as a pending ShowLevelFailed or as a second start of the music.
  bike->OnCollisionEnter(HitBy(car));
  EXPECT_FALSE(manager->IsInvoking("ShowLevelFailed")) << "the second hit asks for nothing";
  RunUntil(GameTime() + 3.0);
  EXPECT_EQ(PlaysOf("LevelFailedMusic"), 1);
}

TEST_F(RaceScene, ARiderFallLosesTheLevelOneAndAHalfSecondsLaterAndTheLogSaysSo) {
  Build(3, 1, {.trains = true});
  Frames(5);
  EXPECT_EQ(log.Count("bike crashed show level failed"), 0);
  manager->bikeScript->rider->FallOff();
  EXPECT_TRUE(manager->bikeScript->crashed);
  const double fall = GameTime();
  // The checks at 1.45 s and 1.55 s bracket the 1.5 s delay. RunUntil can overshoot by up to one
  // 0.02 s frame, so each side keeps a margin wider than that.
  RunUntil(fall + 1.45);
  EXPECT_FALSE(manager->isLevelFailed);
  EXPECT_GT(log.Count("bike crashed show level failed"), 0) << "each physics step while crashed";
  EXPECT_EQ(manager->bikeScript->body()->constraints(), engine::RigidbodyConstraints::None);
  RunUntil(fall + 1.55);
  EXPECT_TRUE(manager->isLevelFailed);
  EXPECT_TRUE(manager->levelFailedPage->activeSelf());
}

TEST_F(RaceScene, AFallAfterTheBikeHasWonLeavesTheLevelWon) {
  Build(3, 1, {.trains = true});
  Frames(5);
  // The win has to be in place before the fall, and the wait then runs past the moment at which a
  // fall would lose the level.
  manager->finishedPlayer = "bike";
  manager->CheckFinish();
  manager->bikeScript->rider->FallOff();
  RunUntil(GameTime() + 3.0);
  EXPECT_TRUE(manager->isLevelComplete);
  EXPECT_FALSE(manager->isLevelFailed);
  EXPECT_TRUE(manager->levelCompletePage->activeSelf());
  EXPECT_FALSE(manager->levelFailedPage->activeSelf());
}

TEST(EngineSound, WithSoundAtZeroTheEngineStaysSilentForTheWholeRace) {
  race_test::RaceWorld w;
  // Stored before Build, so the engine sound meets the setting from its first frame. The loop
  // below covers 300 frames of 0.02 s, 6 s at full throttle.
  w.install.store().SetInt("Sound", 0);
  w.Build(3, 1);
  w.Frame();
  w.manager->StartGame();
  w.manager->bikeScript->AccelerateForward(1.0f);
  engine::AudioSource* engineSound = w.manager->bikeScript->engineSound;
  ASSERT_NE(engineSound, nullptr);
  for (int i = 0; i < 300; ++i) {
    w.Frame();
    ASSERT_FALSE(engineSound->isPlaying()) << "frame " << i;
  }
  w.install.store().SetInt("Sound", 1);
  w.Frames(2);
  EXPECT_TRUE(engineSound->isPlaying()) << "the switch is read while it is silent";
}

TEST(EngineSound, AFreshInstallHearsTheEngine) {
  race_test::RaceWorld w;
  // Nothing is stored under "Sound" here, so the default decides, and the engine is heard without
  // StartGame being called.
  w.Build(3, 1);
  w.Frames(3);
  EXPECT_TRUE(w.manager->bikeScript->engineSound->isPlaying());
}

// The real thing: the running train catches up with the bike standing on its rails.
TEST_F(RaceScene, TheTrainHittingTheBikeFailsTheLevelAndBrakesToAStandstill) {
  Build(3, 1, {.trains = true});
  Frames(2);
  kits::Cart* loco = locomotives[1];
  const Vec3 train = loco->transform()->position();
  // RunUntil takes absolute game time, and two frames have used 0.04 s. At 300 units a second the
  // train covers about 78 units by 0.3 s and the full 260 by about 0.91 s, well before 1.5 s.
  manager->target->SetPosition(train + Vec3(0.0f, 0.0f, 260.0f));
  race::AiTrainSpeed::instance->StartTrain();
  loco->speed = 300.0f;
  // Fetched before the hit. The train starts 1000 units along a 5000 unit segment, so it is still
  // on this one when it stops. BuildTrains sets both drive values to 150, so the 0 and 5000
  // expected below must have been written since.
  kits::TrackSegment* under = SegmentUnder(1);
  RunUntil(0.3);
  ASSERT_FALSE(manager->isLevelFailed) << "not before the train gets there";
  RunUntil(1.5);
  EXPECT_TRUE(manager->isLevelFailed);
  EXPECT_TRUE(manager->levelFailedPage->activeSelf());
  EXPECT_EQ(under->driveTargetSpeed, 0.0f);
  EXPECT_EQ(under->driveMaxForce, 5000.0f);
  EXPECT_EQ(under->brakeTargetSpeed, 0.0f);
  EXPECT_EQ(under->brakeMaxForce, 5000.0f);
  RunUntil(2.5);
  EXPECT_EQ(loco->speed, 0.0f);
  // Speed alone could read 0 while the train creeps on, so the distance must also stay the same
  // for another 2.5 s.
  const float stoppedAt = loco->distance;
  RunUntil(5.0);
  EXPECT_EQ(loco->speed, 0.0f) << "held at 0 on that segment";
  EXPECT_EQ(loco->distance, stoppedAt);
  EXPECT_EQ(PlaysOf("LevelFailedMusic"), 1);
}

}  // namespace
