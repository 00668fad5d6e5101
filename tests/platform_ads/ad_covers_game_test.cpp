// A full-screen ad covers the game as another app would: while it shows, the game hears that
// the application is paused, game time and physics stand still, and it resumes once the ad is
// closed — on the scripted network for the time a show is told to last, and on house ads until
// the player closes the ad.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "platform/ads/house_ad_overlay.h"
#include "platform/ads/house_ad_sdk.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "platform_ads/ad_event_record.h"
#include "support/engine_test.h"

using namespace engine;
using platform::AdFormat;
using platform::ScriptedAdSdk;
using Strings = std::vector<std::string>;

namespace {

const std::string kUnit = "00000000000000aa";

// What a game behaviour hears: the pauses, and the fixed steps and timed calls that ran.
struct Listener : Behaviour {
  DV_BEHAVIOUR(Listener, Behaviour)
 public:
  static void Describe(Description<Listener>& d) { d.Op("Tick", &Listener::Tick); }
  void Start() override { InvokeRepeating("Tick", 0.5f, 0.5f); }
  void FixedUpdate() override { ++fixedSteps; }
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
  void Tick() { ++ticks; }
  std::vector<bool> heard;
  int fixedSteps = 0;
  int ticks = 0;
};

template <class Sdk>
struct Covering : dravolin_test::EngineTest {
  Covering() {
    engine.scenes().AddScene(
        "Race", [this] { listener = GameObject::Create("Game")->AddComponent<Listener>(); });
    engine.LoadSceneNow(0);
    engine.AddHook(FrameStage::Poll, [this] { sdk.DeliverEvents(); });
    sdk.InitializeSdk();
    Frames(1);
    record.Take();
  }
  void Load(AdFormat format) {
    sdk.LoadAd(format, kUnit);
    Frames(1);
    ASSERT_TRUE(sdk.IsAdReady(format, kUnit));
  }
  // Game time, fixed steps and timed calls, to see whether they moved.
  struct Clock {
    double time;
    int fixedSteps;
    int ticks;
    bool operator==(const Clock&) const = default;
  };
  Clock Now() const { return {Time::state().time, listener->fixedSteps, listener->ticks}; }

  Sdk sdk;
  ads_test::AdEventRecord record{sdk};
  Listener* listener = nullptr;
};

using ScriptedCovering = Covering<ScriptedAdSdk>;
using HouseCovering = Covering<platform::HouseAdSdk>;

TEST_F(ScriptedCovering, TheGameStandsStillForTheTimeAnAdShowsAndGoesOnAfter) {
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    SCOPED_TRACE(std::string(platform::AdFormatName(format)));
    listener->heard.clear();
    ScriptedAdSdk::Show show;
    show.seconds = 2.0;
    sdk.ScriptShows(format, {show});
    Load(format);
    Frames(60);  // the race runs before the ad
    record.Take();
    sdk.ShowAd(format, kUnit);
    Frames(1);
    ASSERT_TRUE(engine.applicationPaused());
    EXPECT_EQ(listener->heard, std::vector<bool>{true});
    const auto covered = Now();
    Frames(110);  // most of the two seconds
    EXPECT_EQ(Now(), covered) << "game time, physics and timed calls stand still";
    EXPECT_TRUE(sdk.IsCoveringGame());
    Frames(15);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
    const Strings ended = format == AdFormat::Rewarded
                              ? Strings{"rewarded reward coins 1", "rewarded hidden"}
                              : Strings{std::string(platform::AdFormatName(format)) + " hidden"};
    Strings seen = record.Take();
    EXPECT_EQ(Strings(seen.end() - static_cast<long>(ended.size()), seen.end()), ended);
    const auto resumed = Now();
    Frames(60);
    EXPECT_GT(Now().time, resumed.time + 0.9);
    EXPECT_GT(Now().fixedSteps, resumed.fixedSteps);
    EXPECT_GT(Now().ticks, resumed.ticks);
  }
}

TEST_F(ScriptedCovering, AnAdThatEndsAtOnceStillPausesAroundItsEventsAndAFailedOneNever) {
  // The handlers hear the ad while the game is paused behind it.
  std::vector<bool> pausedWhenHeard;
  auto heard = [&](const std::string&, const platform::AdInfo&) {
    pausedWhenHeard.push_back(engine.applicationPaused());
  };
  sdk.events(AdFormat::Interstitial).displayed.Add(this, "test", heard);
  sdk.events(AdFormat::Interstitial).hidden.Add(this, "test", heard);
  Load(AdFormat::Interstitial);
  sdk.ShowAd(AdFormat::Interstitial, kUnit);
  Frames(1);
  EXPECT_EQ(pausedWhenHeard, (std::vector<bool>{true, true}));
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine.applicationPaused());

  ScriptedAdSdk::Show fails;
  fails.ending = ScriptedAdSdk::Ending::DisplayFailure;
  sdk.ScriptShows(AdFormat::Interstitial, {fails});
  Load(AdFormat::Interstitial);
  sdk.ShowAd(AdFormat::Interstitial, kUnit);
  Frames(2);
  sdk.ShowAd(AdFormat::Interstitial, kUnit);  // not loaded: refused
  Frames(2);
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false})) << "no ad reached the screen";
  sdk.RemoveHandlersOf(this);
}

TEST_F(ScriptedCovering, AskingForTheAdAgainWhileItShowsDoesNotEndThePause) {
  ScriptedAdSdk::Show open;
  open.ending = ScriptedAdSdk::Ending::StaysOpen;
  sdk.ScriptShows(AdFormat::Interstitial, {open});
  Load(AdFormat::Interstitial);
  sdk.ShowAd(AdFormat::Interstitial, kUnit);
  Frames(1);
  sdk.ShowAd(AdFormat::Interstitial, kUnit);  // a second tap on the same button
  Frames(1);
  EXPECT_EQ(record.Take().back(), "interstitial displayFailed FullscreenAdAlreadyShowing");
  EXPECT_TRUE(engine.applicationPaused());
  sdk.CloseShowingAd(false);
  Frames(1);
  EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(ScriptedCovering, AnAdClosedWhileTheGameIsInTheBackgroundLeavesItPaused) {
  ScriptedAdSdk::Show open;
  open.ending = ScriptedAdSdk::Ending::StaysOpen;
  sdk.ScriptShows(AdFormat::Interstitial, {open});
  Load(AdFormat::Interstitial);
  sdk.ShowAd(AdFormat::Interstitial, kUnit);
  Frames(1);
  engine.SetApplicationPaused(true);  // the window loses focus
  sdk.CloseShowingAd(false);
  Frames(1);
  EXPECT_TRUE(engine.applicationPaused());
  engine.SetApplicationPaused(false);
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false})) << "one pause, one return";
}

// A page that asks for an ad in the frame it leaves its scene (a continue button).
struct LeaveWithAd : Behaviour {
  DV_BEHAVIOUR(LeaveWithAd, Behaviour)
 public:
  void Update() override {
    if (!go) return;
    go = false;
    AdSdk()->ShowAd(AdFormat::Interstitial, kUnit);
    SceneManager::LoadScene(1);
  }
  std::function<platform::AdSdk*()> AdSdk;
  bool go = false;
};

TEST_F(ScriptedCovering, APageThatLeavesAsItAsksForAnAdDoesNotHearThePause) {
  Listener* next = nullptr;
  engine.scenes().AddScene("Loading",
                           [&] { next = GameObject::Create("Loading")->AddComponent<Listener>(); });
  Load(AdFormat::Interstitial);
  auto* page = GameObject::Create("Page")->AddComponent<LeaveWithAd>();
  page->AdSdk = [this] { return &sdk; };
  page->go = true;
  Frames(3);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->heard, (std::vector<bool>{true, false})) << "the next scene hears the ad";
  EXPECT_EQ(Strings(record.Take()).back(), "interstitial hidden");
}

TEST_F(HouseCovering, TheRaceBehindARewardedVideoStandsStillUntilThePlayerClosesIt) {
  Load(AdFormat::Rewarded);
  sdk.ShowAd(AdFormat::Rewarded, kUnit);
  Frames(1);
  ASSERT_TRUE(engine.applicationPaused());
  const auto covered = Now();
  // The reward is earned by the countdown in real time; the game stays still after it too.
  Frames(static_cast<int>(platform::HouseAdSdk::kRewardSeconds * 60) + 60);
  EXPECT_EQ(record.Take().back(), "rewarded reward coins 1");
  EXPECT_EQ(Now(), covered);
  sdk.overlay()->Close();
  Frames(1);
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
  Frames(30);
  EXPECT_GT(Now().time, covered.time);
}

TEST_F(HouseCovering, AnAdWhoseOverlayGoesEndsThePause) {
  Load(AdFormat::Interstitial);
  sdk.ShowAd(AdFormat::Interstitial, kUnit);
  Frames(1);
  ASSERT_TRUE(engine.applicationPaused());
  GameObject::Destroy(sdk.overlay()->gameObject());
  Frames(2);
  EXPECT_FALSE(engine.applicationPaused());
}

}  // namespace
