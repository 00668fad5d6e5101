// Failed loads of the three retried formats: 2, 4, 8, 16, 32 and then 64 seconds for ever,
// back to 2 after a load succeeds; banner failures are only logged.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "services_ads/ad_bridge_fixture.h"

namespace ads_test {
namespace {

using platform::AdErrorCode;

struct RetryCase {
  const char* name;
  AdFormat format;
  const char* unit;
  int DovEdozizEvedazo::*counter;
  void (DovEdozizEvedazo::*show)();
  const char* failureLine;
};

const RetryCase kCases[] = {
    {"Interstitial", AdFormat::Interstitial, "a1a1a1a1a1a1a1a1",
     &DovEdozizEvedazo::interstitialRetryAttempt, &DovEdozizEvedazo::ShowInterstitial,
     "Interstitial failed to load with error code: NoFill"},
    {"RewardedVideo", AdFormat::Rewarded, "b2b2b2b2b2b2b2b2",
     &DovEdozizEvedazo::rewardedRetryAttempt,
     static_cast<void (DovEdozizEvedazo::*)()>(&DovEdozizEvedazo::ShowRewardedAd),
     "Rewarded ad failed to load with error code: NoFill"},
    {"RewardedInterstitial", AdFormat::RewardedInterstitial, "e5e5e5e5e5e5e5e5",
     &DovEdozizEvedazo::rewardedInterstitialRetryAttempt,
     &DovEdozizEvedazo::ShowRewardedInterstitialAd,
     "Rewarded interstitial ad failed to load with error code: NoFill"},
};

// The rewarded interstitial is set up by hand here, so it gets a real unit.
struct RetryTest : AdBridgeTest, ::testing::WithParamInterface<RetryCase> {
  RetryTest() : AdBridgeTest("e5e5e5e5e5e5e5e5", "f6f6f6f6f6f6f6f6") {}

  // Starts the SDK and the format, and notes the game time of each load failure from then on.
  void Begin() {
    Frames(1);
    if (GetParam().format == AdFormat::RewardedInterstitial)
      bridge->InitializeRewardedInterstitialAds();
    sdk->events(GetParam().format)
        .loadFailed.Add(this, "watch", [this](const std::string&, const platform::AdErrorInfo&) {
          failures.push_back(Now());
        });
  }
  // The wait between each failure and the next load request.
  std::vector<double> Delays() const {
    const std::vector<double> loads = sdk->RequestTimes("LoadAd", GetParam().format);
    std::vector<double> delays;
    for (double failure : failures) {
      for (double t : loads) {
        if (t > failure) {
          delays.push_back(t - failure);
          break;
        }
      }
    }
    return delays;
  }
  void RunUntilFailures(std::size_t n) {
    for (int guard = 0; failures.size() < n && guard < 100000; ++guard) Frames(1);
  }

  std::vector<double> failures;
};

TEST_P(RetryTest, ConsecutiveFailuresWaitTwoFourEightUpToSixtyFourSecondsForEver) {
  const RetryCase& c = GetParam();
  sdk->SetDefaultLoad(c.format, ScriptedAdSdk::Load::Fail(platform::AdErrorCode::NoFill));
  Begin();
  RunUntilFailures(11);
  std::vector<double> delays = Delays();
  ASSERT_GE(delays.size(), 10u);
  delays.resize(10);
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64, 64, 64}));
  EXPECT_EQ(bridge->*c.counter, 11);
  EXPECT_TRUE(Logged(c.failureLine));
}

TEST_P(RetryTest, ASuccessfulLoadStartsTheBackOffAgain) {
  const RetryCase& c = GetParam();
  using L = ScriptedAdSdk::Load;
  const L fail = L::Fail(platform::AdErrorCode::NoFill);
  sdk->ScriptLoads(c.format, {fail, fail, fail, L::Fill(), fail, fail});
  Begin();
  RunUntilFailures(3);
  Frames(8 * 4 + 1);  // the fourth load fills
  ASSERT_TRUE(sdk->IsAdReady(c.format, c.unit));
  EXPECT_EQ(bridge->*c.counter, 0);

  std::invoke(c.show, bridge);  // shown and closed: loaded again at once, and that fails
  RunUntilFailures(5);
  EXPECT_EQ(bridge->*c.counter, 2);
  Frames(4 * 4 + 1);
  EXPECT_EQ(Delays(), (std::vector<double>{2, 4, 8, 2, 4}));
}

// The counters can be set to anything through the driver; a failure from the largest int
// keeps it there and waits the longest delay.
TEST_P(RetryTest, AFailureWithTheCounterAtTheLargestIntStaysThereAndWaitsSixtyFourSeconds) {
  const RetryCase& c = GetParam();
  sdk->SetDefaultLoad(c.format, ScriptedAdSdk::Load::Fail(platform::AdErrorCode::NoFill));
  Begin();
  bridge->*c.counter = std::numeric_limits<int>::max();
  RunUntilFailures(2);
  EXPECT_EQ(bridge->*c.counter, std::numeric_limits<int>::max());
  ASSERT_GE(Delays().size(), 1u);
  EXPECT_EQ(Delays()[0], 64);
}

INSTANTIATE_TEST_SUITE_P(Formats, RetryTest, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(AdBridgeTest, BannerLoadFailuresAreLoggedAndNotRetried) {
  sdk->SetDefaultLoad(AdFormat::Banner, ScriptedAdSdk::Load::Fail(AdErrorCode::NetworkError));
  StartUp();
  bridge->ShowBanner(static_cast<int>(platform::AdViewPosition::BottomCenter));
  Frames(4 * 120);
  EXPECT_EQ(sdk->CountRequests("CreateAdView", AdFormat::Banner), 1);
  EXPECT_TRUE(Logged("Banner ad failed to load with error code: NetworkError"));
}

TEST_F(AdBridgeTest, ALateRetryAfterALoadThatSucceededAsksOnceMore) {
  using L = ScriptedAdSdk::Load;
  sdk->ScriptLoads(AdFormat::Interstitial, {L::Fail(AdErrorCode::NoFill)});
  StartUp();                   // failed; a retry is due 2 s later
  bridge->ShowInterstitial();  // not ready: a load of its own, which fills
  Frames(1);
  EXPECT_TRUE(sdk->IsAdReady(AdFormat::Interstitial, kInterstitial));
  const int before = Loads(AdFormat::Interstitial);
  Frames(4 * 3);
  EXPECT_EQ(Loads(AdFormat::Interstitial), before + 1);
  EXPECT_TRUE(sdk->IsAdReady(AdFormat::Interstitial, kInterstitial));
}

}  // namespace
}  // namespace ads_test
