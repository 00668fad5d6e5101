// Showing: an ad that is ready is shown, one that is not is asked for and nothing shows; a
// shown ad is replaced at once; the rewarded callback is the one of the video shown last and
// runs whichever order the SDK reports the reward and the close in.
#include <string>
#include <vector>

#include "services_ads/ad_bridge_fixture.h"

namespace ads_test {
namespace {

using platform::AdErrorCode;
using Ending = ScriptedAdSdk::Ending;

void PostReward(ScriptedAdSdk& sdk) {
  platform::AdEvent e;
  e.kind = platform::AdEvent::Kind::ReceivedReward;
  e.format = AdFormat::Rewarded;
  e.unit = kRewarded;
  sdk.PostFromAnyThread(e);
}

TEST_F(AdBridgeTest, ShowInterstitialWithNothingLoadedOnlyAsksForOne) {
  sdk->SetDefaultLoad(AdFormat::Interstitial, ScriptedAdSdk::Load::Fail(AdErrorCode::NoFill));
  StartUp();
  bridge->ShowInterstitial();
  bridge->ShowInterstitial();
  EXPECT_EQ(Loads(AdFormat::Interstitial), 2);
  Frames(4);
  EXPECT_EQ(Shows(AdFormat::Interstitial), 0);
  EXPECT_FALSE(sdk->IsShowingFullScreenAd());
}

TEST_F(AdBridgeTest, AReadyInterstitialIsShownAndReplacedWhenClosed) {
  StartUp();
  bridge->ShowInterstitial();
  EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
  EXPECT_EQ(Loads(AdFormat::Interstitial), 0);
  Frames(1);
  EXPECT_TRUE(Logged("Interstitial revenue paid"));
  EXPECT_TRUE(Logged("Interstitial dismissed"));
  EXPECT_EQ(Loads(AdFormat::Interstitial), 1);  // in the same frame as the close
  Frames(1);
  EXPECT_TRUE(sdk->IsAdReady(AdFormat::Interstitial, kInterstitial));
}

TEST_F(AdBridgeTest, AnInterstitialThatFailsToDisplayIsReloadedAtOnceWithoutBackOff) {
  sdk->ScriptShows(AdFormat::Interstitial,
                   {{Ending::DisplayFailure, AdErrorCode::AdDisplayFailed}});
  StartUp();
  bridge->interstitialRetryAttempt = 3;
  bridge->ShowInterstitial();
  Frames(1);
  EXPECT_TRUE(Logged("Interstitial failed to display with error code: AdDisplayFailed"));
  EXPECT_EQ(Loads(AdFormat::Interstitial), 1);
  EXPECT_FALSE(bridge->IsInvoking("LoadInterstitial"));
  EXPECT_EQ(bridge->interstitialRetryAttempt, 3);
}

TEST_F(AdBridgeTest, ARewardedVideoThatIsNotReadyNeverCallsItsCallback) {
  sdk->SetDefaultLoad(AdFormat::Rewarded, ScriptedAdSdk::Load::Fail(AdErrorCode::NoFill));
  StartUp();
  int earlier = 0, asked = 0;
  DovEdozizEvedazo::onVideoSuccessReward = [&] { ++earlier; };
  bridge->ShowRewardedAd([&] { ++asked; });
  EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
  EXPECT_EQ(Shows(AdFormat::Rewarded), 0);
  PostReward(*sdk);  // a stray reward still goes to the callback the slot held
  Frames(4 * 70);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(earlier, 1);
}

TEST_F(AdBridgeTest, TheCallbackOfTheVideoShownLastIsTheOneCalled) {
  StartUp();
  int a = 0, b = 0;
  bridge->ShowRewardedAd([&] { ++a; });
  Frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_TRUE(Logged("Rewarded ad received reward"));
  EXPECT_TRUE(Logged("Rewarded ad displayed"));
  EXPECT_TRUE(Logged("Rewarded ad dismissed"));
  PostReward(*sdk);  // the slot is not cleared: each reward event calls it
  Frames(1);
  EXPECT_EQ(a, 2);

  ASSERT_TRUE(sdk->IsAdReady(AdFormat::Rewarded, kRewarded));  // reloaded after the close
  bridge->ShowRewardedAd([&] { ++b; });
  Frames(1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

struct RewardOrderCase {
  const char* name;
  Ending ending;
  int rewards;
};

TEST_F(AdBridgeTest, TheRewardCountsWhicheverOrderItComesInAndTheVideoIsReplaced) {
  const RewardOrderCase cases[] = {
      {"reward, then close", Ending::RewardThenHidden, 1},
      {"close, then reward", Ending::HiddenThenReward, 1},
      {"closed early", Ending::HiddenWithoutReward, 0},
      {"never displayed", Ending::DisplayFailure, 0},
  };
  StartUp();
  for (const RewardOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    sdk->ScriptShows(AdFormat::Rewarded, {ScriptedAdSdk::Show{c.ending}});
    ASSERT_TRUE(sdk->IsAdReady(AdFormat::Rewarded, kRewarded));
    sdk->ClearRequests();
    int rewards = 0;
    bridge->ShowRewardedAd([&] { ++rewards; });
    Frames(1);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
    Frames(1);
  }
}

// The page's callback may ask for the next video at once, which replaces the slot while the
// callback still runs (under the sanitizers, a use after free if the slot's copy ran).
TEST_F(AdBridgeTest, ACallbackMayReplaceItselfWhileItRuns) {
  StartUp();
  std::vector<std::string> seen;
  const std::string label = "boost video for the level-eight race";
  bridge->ShowRewardedAd([&seen, label] {
    DovEdozizEvedazo::onVideoSuccessReward = [] {};
    seen.push_back(label);
  });
  Frames(1);
  EXPECT_EQ(seen, std::vector<std::string>{label});
}

TEST_F(AdBridgeTest, ReturningToTheGameShowsTheAppOpenAdWhenOneIsLoaded) {
  StartUp();
  engine.SetApplicationPaused(true);
  EXPECT_EQ(Shows(AdFormat::AppOpen), 0);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(Shows(AdFormat::AppOpen), 1);
  const std::size_t lines = LogSinceStart().size();
  Frames(1);
  // Closed: loaded again at once, silently. The ad paused the game too, and the return from it
  // asks for the app-open ad again, which is not ready: that request joins the load.
  EXPECT_EQ(Loads(AdFormat::AppOpen), 2);
  EXPECT_EQ(Shows(AdFormat::AppOpen), 1);
  EXPECT_EQ(LogSinceStart().size(), lines);
}

TEST_F(AdBridgeTest, ReturningWithNoAppOpenAdAsksForOneAndShowsNothing) {
  sdk->SetDefaultLoad(AdFormat::AppOpen, ScriptedAdSdk::Load::Fail(AdErrorCode::NoFill));
  StartUp();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(Shows(AdFormat::AppOpen), 0);
  EXPECT_EQ(Loads(AdFormat::AppOpen), 1);
  Frames(4 * 70);
  EXPECT_EQ(Loads(AdFormat::AppOpen), 1);  // no retries for this format
}

}  // namespace
}  // namespace ads_test
