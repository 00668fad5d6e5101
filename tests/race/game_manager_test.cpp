// The race controller: what the set-up activates and where the bike starts, the leader
// messages over time, both finish orders and a crash after a train finish, the back key, and
// leaving the race.
#include "race/game_manager.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody.h"
#include "frontend/loading/loading.h"
#include "frontend/menu/menu_manager.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "race/level_complete.h"
#include "race/race_scene.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vec3;
using race_test::RaceScene;

// Plays races through the controller's own calls and checks the popups, pages, cameras, music and
// clock that follow. A finish is reported by setting finishedPlayer and then calling CheckFinish;
// its later steps run on game time, so checks sit just before and after the moments they are due.
// Tests of a single race use the RaceScene fixture, while those that compare several races build a
// RaceWorld for each. The boost tests add a scripted ad network. Ad unit ids and the next scene's
// name are static and outlive a race, so tests that set them clear them again.
bool Shown(const GameObject* o) {
  return o->activeSelf();
}

struct StartCase {
  int level;
  Vec3 expected;  // the bike's start
};

TEST(RaceStart, LevelsFiveAndEightStartTheBikeAtTheirPosesAndOthersWhereTheSceneHasIt) {
  // Bike 2 is raced in all three cases, so a difference in the start comes from the level alone.
  const StartCase cases[] = {
      {4, Vec3(100.0f, 0.0f, 0.0f)},    // bike 2 as the scene placed it
      {5, Vec3(600.0f, 0.0f, 40.0f)},   // bikeOtherSidePose
      {8, Vec3(-600.0f, 0.0f, 80.0f)},  // bikeLevel8Pose
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.level);
    // Made anew for each case, so the choice stored for one level does not carry over to the next.
    race_test::RaceWorld w;
    w.Build(c.level, 2);
    race::GameManager* m = w.manager;
    // The target is dereferenced below, so a wrong or null one must end this case here.
    ASSERT_EQ(m->target, &w.Bike(2)->transform());
    const Vec3 at = m->target->position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
    EXPECT_NEAR(m->target->forward().x, 1.0f, 1e-4f) << "the bike keeps its rotation";
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Shown(w.Level(n)), n == c.level) << "level " << n;
    EXPECT_FALSE(Shown(w.Bike(1)));
    EXPECT_TRUE(Shown(w.Bike(2)));
    EXPECT_TRUE(Shown(m->miniMapCam));
    EXPECT_EQ(m->mainCam, w.camera);
    EXPECT_EQ(race::GameManager::instance, m);
  }
}

struct BadChoice {
  int level;
  int bike;
};

TEST(RaceStart, AStoredChoiceOutsideTheListsRacesTheFirstLevelAndBikeWithAWarning) {
  // The bike is bad in all four cases, below the list or beyond it. The level is bad in the first
  // three but good in the last, where level 5 must still be raced.
  for (const BadChoice c :
       {BadChoice{0, 0}, BadChoice{-3, 3}, BadChoice{11, -1}, BadChoice{5, 7}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " bike " << c.bike);
    race_test::RaceWorld w;
    w.Build(c.level, c.bike);
    // Half a minute is not needed: a few frames are enough to show that the fallback bike and
    // level hold once the race runs, and that no further warnings follow.
    w.Frames(30);
    const bool levelBad = c.level < 1 || c.level > 10;
    const int raced = levelBad ? 1 : c.level;
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Shown(w.Level(n)), n == raced) << "level " << n;
    EXPECT_TRUE(Shown(w.Bike(1)));
    EXPECT_FALSE(Shown(w.Bike(2)));
    ASSERT_NE(w.manager->bikeScript, nullptr);
    EXPECT_EQ(w.manager->bikeScript->gameObject(), w.Bike(1));
    // One warning for each bad choice: level 11 with bike -1 gives two, level 5 with bike 7 gives
    // one.
    EXPECT_EQ(w.log.Lines(engine::LogLevel::Warning).size(), levelBad ? 2u : 1u);
  }
}

TEST_F(RaceScene, TheLeaderMessageShowsFiveSecondsInForThreeSecondsAndEverySevenSeconds) {
  Build(3, 1);
  Frame();  // first run at 0.02 s
  // Times here are absolute game time. The message is due from 5 to 8 s, then from 12 to 15 s,
  // then from 19 s, and the checks sit just beside those edges.
  RunUntil(4.98);
  EXPECT_FALSE(Shown(manager->bikeOverTakeTxt)) << "nothing before 5 s";
  RunUntil(5.06);
  EXPECT_TRUE(Shown(manager->bikeOverTakeTxt)) << "the bike leads from the start, during the intro";
  EXPECT_FALSE(Shown(manager->trainOverTakeTxt));
  RunUntil(7.98);
  EXPECT_TRUE(Shown(manager->bikeOverTakeTxt));
  RunUntil(8.06);
  EXPECT_FALSE(Shown(manager->bikeOverTakeTxt)) << "hidden after 3 s";
  RunUntil(11.98);
  EXPECT_FALSE(Shown(manager->bikeOverTakeTxt));
  RunUntil(12.06);
  EXPECT_TRUE(Shown(manager->bikeOverTakeTxt)) << "again 7 s later";

  // The train takes the lead: its message replaces the bike's at once.
  manager->ShowTrainOverTake();
  EXPECT_EQ(manager->firstPlayer, "Train");
  EXPECT_TRUE(Shown(manager->trainOverTakeTxt));
  EXPECT_FALSE(Shown(manager->bikeOverTakeTxt));
  // The train's message came up at about 12.06 s, so its three seconds are over by now.
  RunUntil(15.1);
  EXPECT_FALSE(Shown(manager->trainOverTakeTxt));
  manager->ShowTrainOverTake();  // still seen behind: no new message
  EXPECT_FALSE(Shown(manager->trainOverTakeTxt));
  // The next reminder comes at 5 + 7 + 7 = 19 s, so the change of leader did not shift the rhythm.
  RunUntil(19.06);
  EXPECT_TRUE(Shown(manager->trainOverTakeTxt)) << "the reminder repeats the current leader";
  EXPECT_FALSE(Shown(manager->bikeOverTakeTxt));
}

TEST_F(RaceScene, ATrainFinishFollowedWithinTwoSecondsByABikeFinishIsAWin) {
  Build(3, 1, {.trains = true});
  Frames(5);
  GameObject* marker =
      race::AllAiTrains::_instance->currentTrain->GetComponent<race::AiTrain>()->trainTrigger;
  // Kept from before the finish, because CheckFinish moves the marker and the check below needs
  // the difference.
  const float markerX = marker->transform().localPosition().x;

  // CheckFinish takes no argument and goes by this field, so it must be set first. The names are
  // lower case here, unlike the "Train" in firstPlayer.
  manager->finishedPlayer = "train";
  manager->CheckFinish();
  EXPECT_FALSE(manager->bikeScript->inputEnabled);
  EXPECT_FALSE(chase->enabled());
  EXPECT_TRUE(follow->enabled());
  // After a train finish the camera looks at the train's trigger marker, shifted by 4 along its
  // local x, and not at the bike.
  EXPECT_EQ(follow->target, &marker->transform());
  EXPECT_FLOAT_EQ(follow->height, 0.2f);
  EXPECT_NEAR(marker->transform().localPosition().x, markerX - 4.0f, 1e-4f);
  EXPECT_TRUE(Shown(manager->loosePopUp));
  EXPECT_FALSE(Shown(manager->controls));
  EXPECT_FALSE(Shown(manager->miniCam));
  EXPECT_FALSE(manager->isLevelFailed) << "a train finish is not final yet";

  const double finish = GameTime();
  // Halfway through the 2 s between a train finish and the level-failed step, so the race is still
  // open.
  RunUntil(finish + 1.0);
  manager->finishedPlayer = "bike";
  manager->CheckFinish();
  EXPECT_TRUE(manager->isLevelComplete);
  EXPECT_TRUE(Shown(manager->winPopUp));
  EXPECT_FALSE(Shown(manager->loosePopUp)) << "the player won: no lose popup over the win";
  // Past the 2 s mark of the train finish, whose step must now find the level complete and leave
  // it so.
  RunUntil(finish + 2.2);
  EXPECT_FALSE(Shown(manager->levelFailedPage)) << "the timed level-failed step does nothing";
  EXPECT_FALSE(manager->isLevelFailed);
  // The win has its own 2 s delay, counted from the bike's finish: 1.0 + 2.0 = 3.0 s after the
  // train's.
  RunUntil(finish + 3.1);
  EXPECT_TRUE(Shown(manager->levelCompletePage));
  EXPECT_TRUE(Shown(manager->levelCompleteParticle));
  EXPECT_FALSE(Shown(manager->levelFailedPage));
  EXPECT_EQ(PlaysOf("LevelFailedMusic"), 0);
  EXPECT_EQ(PlaysOf("LevelCompleteMusic"), 1);
}

TEST_F(RaceScene, ABikeFinishLocksTheWinAgainstALaterTrainFinishAndCrash) {
  Build(3, 1, {.trains = true});
  Frames(30);
  // The race was not begun with StartGame, so the chase camera is switched on by hand; otherwise
  // finding it off after the finish would prove nothing.
  chase->SetEnabled(true);
  // Real speed at the line puts the freeze to the test: at 200 units a second an unfrozen bike
  // would be far away by the later position check.
  manager->bikeScript->body()->SetVelocity(Vec3(200.0f, 0.0f, 0.0f));  // crossing the line
  Frame();
  manager->finishedPlayer = "bike";
  manager->CheckFinish();
  EXPECT_TRUE(manager->isLevelComplete);
  EXPECT_FALSE(manager->bikeScript->inputEnabled);
  EXPECT_TRUE(engine::HasAll(manager->bikeScript->body()->constraints(),
                             engine::RigidbodyConstraints::FreezePosition));
  EXPECT_FALSE(chase->enabled());
  EXPECT_TRUE(follow->enabled());
  // A bike finish turns the camera to the bike itself, where a train finish takes the marker.
  EXPECT_EQ(follow->target, manager->target);
  EXPECT_FLOAT_EQ(follow->height, 2.0f);
  EXPECT_FLOAT_EQ(follow->distance, -3.8f) << "in front of the bike";
  EXPECT_TRUE(Shown(manager->winPopUp));

  const double finish = GameTime();
  Frames(10);
  // The reference for the freeze, compared again at 1.9 s, just before the result page comes and
  // the bike is hidden.
  const Vec3 frozen = manager->target->position();
  // Both ways of losing are tried after the win: a late train finish, then a crash.
  manager->finishedPlayer = "train";
  manager->CheckFinish();
  manager->ShowLevelFailed();  // a crash report
  EXPECT_FALSE(Shown(manager->loosePopUp));
  EXPECT_FALSE(manager->isLevelFailed);
  RunUntil(finish + 1.9);
  const Vec3 later = manager->target->position();
  EXPECT_NEAR(later.x, frozen.x, 0.01f);
  EXPECT_NEAR(later.z, frozen.z, 0.01f);
  RunUntil(finish + 2.1);
  EXPECT_TRUE(Shown(manager->levelCompletePage));
  EXPECT_FALSE(Shown(manager->winPopUp));
  EXPECT_FALSE(Shown(manager->overTakeText));
  EXPECT_FALSE(Shown(manager->trainCam));
  EXPECT_FALSE(Shown(Bike(1)));
  // Track 1 holds the level-complete music and track 0 the race music, so the one has replaced the
  // other.
  EXPECT_TRUE(audio->MusicSource(1)->isPlaying());
  EXPECT_FALSE(audio->MusicSource(0)->isPlaying());
  // Well beyond the 2 s step that a train finish would have set going, so a delayed failure would
  // have shown by now.
  RunUntil(finish + 5.0);
  EXPECT_FALSE(Shown(manager->levelFailedPage));
}

TEST_F(RaceScene, ACrashDuringTheTwoSecondsAfterATrainFinishFailsAtOnceAndOnlyOnce) {
  Build(3, 1, {.trains = true});
  Frames(5);
  manager->finishedPlayer = "train";
  manager->CheckFinish();
  const double finish = GameTime();
  // Before the timed level-failed step, so the page below can only come from the crash.
  RunUntil(finish + 1.0);
  manager->ShowLevelFailed();  // the crash
  EXPECT_TRUE(manager->isLevelFailed);
  EXPECT_TRUE(Shown(manager->levelFailedPage));
  EXPECT_FALSE(Shown(manager->loosePopUp));
  EXPECT_FALSE(Shown(manager->overTakeText));
  EXPECT_FALSE(manager->bikeScript->enabled());
  EXPECT_FALSE(Shown(manager->trainCam));
  EXPECT_FALSE(Shown(Bike(1)));
  Frame();
  // Just past the 1.5 s camera step, which was set going by the train finish and still runs
  // although the level has failed since.
  RunUntil(finish + 1.6);
  EXPECT_EQ(follow->target, manager->target)
      << "the 1.5 s step still brings the camera to the bike";
  EXPECT_FLOAT_EQ(follow->distance, -3.8f);
  // The 2 s step has come and gone. Had it failed the level again, the music would have started
  // twice.
  RunUntil(finish + 3.0);
  EXPECT_EQ(PlaysOf("LevelFailedMusic"), 1) << "the timed step found the level already failed";
  EXPECT_TRUE(audio->MusicSource(2)->isPlaying());
  EXPECT_FALSE(manager->isLevelComplete);
}

TEST_F(RaceScene, TheBackKeyPausesResumesAndLeavesPopupsAlone) {
  Build(3, 1);
  Frames(10);

  // During the race: the pause page, with the controls still up and the sound unchanged.
  PressBack();
  EXPECT_TRUE(Shown(manager->pausePage));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // A pause by key leaves the controls and the volume alone, whereas PauseGame below hides the
  // controls and minimap and mutes the sound.
  EXPECT_TRUE(Shown(manager->controls));
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  PressBack();
  EXPECT_FALSE(Shown(manager->pausePage));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Shown(manager->controls));

  // Paused with the button: the back key resumes with controls, minimap and sound.
  manager->PauseGame();
  EXPECT_FALSE(Shown(manager->controls));
  EXPECT_FALSE(Shown(manager->miniCam));
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  PressBack();
  EXPECT_FALSE(Shown(manager->pausePage));
  EXPECT_TRUE(Shown(manager->controls));
  EXPECT_TRUE(Shown(manager->miniCam));
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // A popup holds the clock and keeps the key from doing anything.
  manager->ShowWatchVideo();
  // The offer has stopped the clock without a pause page, a state the key must not take for a
  // pause.
  PressBack();
  EXPECT_FALSE(Shown(manager->pausePage));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  manager->SkipWatchVideo();
  manager->ShowHelp();
  // Pressed twice, because a key that merely toggled the pause would give itself away on one of
  // the two presses.
  PressBack();
  PressBack();
  EXPECT_FALSE(Shown(manager->pausePage));
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the clock stays stopped under the help picture";
  manager->CloseHelp();
  // Closing the help opens the offer, so that has to be closed as well before the clock runs
  // again.
  manager->SkipWatchVideo();

  // A result page: the key opens no pause page over it and makes sure the clock runs.
  manager->ShowLevelFailed();
  // Stopped by hand, so the 1.0 after the key press shows that the key started it.
  Time::SetTimeScale(0.0f);
  PressBack();
  EXPECT_FALSE(Shown(manager->pausePage));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // A second press must not fall into the pause branch now that the clock is running.
  PressBack();
  EXPECT_FALSE(Shown(manager->pausePage));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RaceScene, ThePreRacePopupsHoldTheClockAndSetTheBoost) {
  Build(1, 1);
  Frame();
  // Input is still on in the first frame; the hold sets in at 0.1 s, so a check made too early
  // would see the opposite.
  EXPECT_TRUE(manager->bikeScript->inputEnabled);
  RunUntil(0.2);
  EXPECT_FALSE(manager->bikeScript->inputEnabled) << "held through the intro from 0.1 s";

  manager->ShowHelp();
  EXPECT_TRUE(Shown(manager->helpImage));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  manager->CloseHelp();
  EXPECT_FALSE(Shown(manager->helpImage));
  EXPECT_TRUE(Shown(manager->watchVideoPopUp));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // A value other than zero, so the 0 after declining the offer must have been written by
  // SkipWatchVideo.
  manager->bikeScript->boostPower = 40.0f;
  manager->SkipWatchVideo();
  EXPECT_FALSE(Shown(manager->watchVideoPopUp));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(manager->bikeScript->boostPower, 0.0f);

  manager->ShowWatchVideo();
  // The reward path on its own, without an advert: it closes the offer, starts the clock and fills
  // the boost to 100.
  manager->RewardAdd();
  EXPECT_FALSE(Shown(manager->watchVideoPopUp));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(manager->bikeScript->boostPower, 100.0f);

  manager->ShowWatchVideo();
  manager->WatchVideoForNitro();  // no ad bridge in this run: nothing happens
  EXPECT_TRUE(Shown(manager->watchVideoPopUp));
  EXPECT_EQ(Time::timeScale(), 0.0f);

  // Called with the offer still open, which it has to close, restarting the clock as well;
  // otherwise the race would begin frozen.
  manager->StartGame();
  EXPECT_TRUE(manager->bikeScript->inputEnabled);
  EXPECT_TRUE(chase->enabled());
  EXPECT_FALSE(Shown(manager->watchVideoPopUp));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RaceScene, TheIntroSkipRemovesTheIntroOfEveryLevel) {
  Build(2, 1);
  Frame();
  manager->SkipClick();
  // Level 2 is raced, but the intro, child 1, goes in all ten levels, while child 0 stays.
  // activeSelf is an object's own flag, so it can be read under levels that are themselves
  // inactive.
  for (int n = 1; n <= 10; ++n) {
    EXPECT_FALSE(Level(n)->transform().GetChild(1)->gameObject()->activeSelf()) << "level " << n;
    EXPECT_TRUE(Level(n)->transform().GetChild(0)->gameObject()->activeSelf()) << "level " << n;
  }
}

TEST(RaceExit, RetryAndHomeRestoreClockAndSoundBeforeTheLoadingScreen) {
  struct Exit {
    // Held as a member pointer so that both ways out go through the same checks.
    void (race::GameManager::*leave)();
    const char* next;
  };
  for (const Exit e :
       {Exit{&race::GameManager::Retry, "InGameNew"}, Exit{&race::GameManager::Home, "Menu"}}) {
    SCOPED_TRACE(e.next);
    race_test::RaceWorld w;
    // Both ways out pass through this scene, so it has to exist for the change to succeed.
    w.AddMarkerScene("Loading");
    w.Build(2, 1);
    w.Frame();
    // Stops the clock and mutes the sound, giving the exit something to restore.
    w.manager->PauseGame();
    (w.manager->*e.leave)();
    // Read before another frame runs, so the clock and the volume are restored by the call itself
    // and not by the scene change.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    // Names where the loading screen goes next; the active scene one frame later is still
    // "Loading".
    EXPECT_EQ(frontend::Loading::nextlevel, e.next);
    w.Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Loading");
    EXPECT_EQ(race::GameManager::instance, nullptr) << "the race controller went with its scene";
  }
  // This static outlives the worlds, so it is emptied for the tests that follow.
  frontend::Loading::nextlevel.clear();
}

}  // namespace

namespace {

// The boost offer with an ad bridge on a scripted ad network.
struct BoostVideo : ::testing::Test {
  BoostVideo() {
    auto sdk = std::make_unique<platform::ScriptedAdSdk>();
    // Taken before the move below, which hands ownership to the ad layer and leaves `sdk` empty.
    network = sdk.get();
    // SetCurrent hands back the network it replaces, kept here so the destructor can reinstate it.
    previous = platform::AdSdk::SetCurrent(std::move(sdk));
  }
  ~BoostVideo() override {
    // A test's RaceWorld is local to its body, so the race and its ad bridge are already gone when
    // this runs.
    services::DovEdozizEvedazo::RewardedAdUnitId.clear();
    platform::AdSdk::SetCurrent(std::move(previous));
  }
  // A race with the bridge and a rewarded video loaded.
  void Build(race_test::RaceWorld& w) {
    w.Build(2, 1, {},
            [] { GameObject::Create("Ads")->AddComponent<services::DovEdozizEvedazo>(); });
    // The id must be set before the load asks for an advert, and the instance used next exists
    // only once the scene is built.
    services::DovEdozizEvedazo::RewardedAdUnitId = "0123456789abcdef";
    services::DovEdozizEvedazo::instance->LoadRewardedAd();
    w.Frames(3);
  }

  // Not owned: the ad layer holds the network until the destructor puts the previous one back.
  platform::ScriptedAdSdk* network = nullptr;
  std::unique_ptr<platform::AdSdk> previous;
};

TEST_F(BoostVideo, AWatchedVideoClosesTheOfferWithFullBoost) {
  race_test::RaceWorld w;
  Build(w);
  w.manager->ShowWatchVideo();
  w.manager->WatchVideoForNitro();
  // The offer has stopped the game clock, yet the reward still arrives within these frames.
  w.Frames(3);
  EXPECT_EQ(w.manager->bikeScript->boostPower, 100.0f);
  EXPECT_FALSE(w.manager->watchVideoPopUp->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(BoostVideo, AVideoClosedEarlyLeavesTheOfferOpen) {
  race_test::RaceWorld w;
  Build(w);
  // Scripted before the video is shown. Without a script, as in the test above, a shown video ends
  // with its reward.
  network->ScriptShows(platform::AdFormat::Rewarded,
                       {{platform::ScriptedAdSdk::Ending::HiddenWithoutReward}});
  w.manager->ShowWatchVideo();
  w.manager->WatchVideoForNitro();
  w.Frames(3);
  EXPECT_EQ(w.manager->bikeScript->boostPower, 0.0f);
  EXPECT_TRUE(w.manager->watchVideoPopUp->activeSelf());
  // The clock stays stopped because the offer is still open and waiting for an answer.
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(BoostVideo, ARewardArrivingAfterTheRaceWasLeftGivesTheNextRaceNothing) {
  race_test::RaceWorld w;
  Build(w);
  // Keeps the video open until CloseShowingAd, so the race can be replaced while it is showing.
  network->ScriptShows(platform::AdFormat::Rewarded,
                       {{platform::ScriptedAdSdk::Ending::StaysOpen}});
  w.manager->ShowWatchVideo();
  w.manager->WatchVideoForNitro();
  w.Frames(2);
  w.engine.LoadSceneNow("InGameNew");  // the player left and came back
  w.Frames(2);
  // The new race has an offer of its own open, so a reward that reached it would both close the
  // popup and fill the boost.
  w.manager->ShowWatchVideo();
  // Ends the old race's video with its reward, after that race has gone.
  network->CloseShowingAd(true);
  w.Frames(3);
  EXPECT_EQ(w.manager->bikeScript->boostPower, 0.0f);
  EXPECT_TRUE(w.manager->watchVideoPopUp->activeSelf());
}

TEST_F(BoostVideo, RetryHomeAndTheWayToTheMenuAskForAnInterstitialButReplayingDoesNot) {
  race_test::RaceWorld w;
  race::LevelComplete* complete = nullptr;
  w.Build(2, 1, {}, [&] {
    GameObject::Create("Ads")->AddComponent<services::DovEdozizEvedazo>();
    // Added while the scene is built, so the component sits on the page that ShowLevelComplete
    // brings up.
    complete = w.manager->levelCompletePage->AddComponent<race::LevelComplete>();
  });
  services::DovEdozizEvedazo::InterstitialAdUnitId = "fedcba9876543210";
  services::DovEdozizEvedazo::instance->LoadInterstitial();
  w.Frames(3);
  // Each ask shows the loaded ad or, with none ready, loads one. No frame runs in between, so
  // no scene change and no reload of the bridge's own.
  auto asked = [&] {
    // Shows and loads are added together because an ask leads to one or the other, depending on
    // whether an advert is ready.
    return network->CountRequests("ShowAd", platform::AdFormat::Interstitial) +
           network->CountRequests("LoadAd", platform::AdFormat::Interstitial);
  };
  // The load made during set-up is already counted, so the checks below compare with this number
  // and not with zero.
  const int before = asked();
  w.manager->ShowLevelComplete();
  EXPECT_EQ(asked(), before + 1) << "the level-complete page asks as it shows";
  // Replaying leaves the count where it was; continuing, retrying and going home then add one
  // each, up to four.
  complete->ReplayGame();
  EXPECT_EQ(asked(), before + 1);
  complete->ContinueGame();
  EXPECT_EQ(asked(), before + 2);
  w.manager->Retry();
  EXPECT_EQ(asked(), before + 3);
  w.manager->Home();
  EXPECT_EQ(asked(), before + 4);
  // The id, the flag and the next scene's name are static, so they are reset here for later tests.
  services::DovEdozizEvedazo::InterstitialAdUnitId.clear();
  frontend::MenuManager::fromLevelComplete = false;
  frontend::Loading::nextlevel.clear();
}

}  // namespace
