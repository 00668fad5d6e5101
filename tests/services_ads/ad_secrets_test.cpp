// The SDK key and the unit identifiers never reach the log, and the ad behaviours show them to
// the driver and the inspector only masked.
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/ad_controller.h"
#include "services/ads/set_up_ads.h"
#include "services_ads/ad_bridge_fixture.h"

namespace ads_test {
namespace {

using platform::AdErrorCode;
using L = ScriptedAdSdk::Load;

// Real-looking units for the two formats that otherwise have placeholders, so that their messages
// too have something to leak.
struct SecretsTest : AdBridgeTest {
  SecretsTest() : AdBridgeTest("e5e5e5e5e5e5e5e5", "f6f6f6f6f6f6f6f6") {}
};

TEST_F(SecretsTest, ABusySessionLogsNoKeyAndNoUnit) {
  // Two different failures for each format make the error messages part of the session before any
  // load succeeds.
  for (platform::AdFormat f : platform::kAllAdFormats)
    sdk->ScriptLoads(f, {L::Fail(AdErrorCode::NoFill), L::Fail(AdErrorCode::NetworkTimeout)});
  // The less usual endings of a show are scripted too: one ad that cannot be displayed, and one
  // whose reward comes after it has closed.
  sdk->ScriptShows(AdFormat::Interstitial, {{ScriptedAdSdk::Ending::DisplayFailure}});
  sdk->ScriptShows(AdFormat::Rewarded, {{ScriptedAdSdk::Ending::HiddenThenReward}});
  // The SDK gets a frame to start before the two formats that need a set-up by hand are
  // initialised.
  Frames(1);
  bridge->InitializeRewardedInterstitialAds();
  bridge->InitializeMRecAds();
  bridge->ShowBanner(7);
  // Ten seconds outlast the back-off: two failures cost waits of 2 and 4 seconds, 6 in all, so the
  // retried formats are loaded when the shows begin.
  Frames(4 * 10);
  for (int i = 0; i < 3; ++i) {
    bridge->ShowInterstitial();
    bridge->ShowRewardedAd([] {});
    bridge->ShowRewardedInterstitialAd();
    bridge->ToggleMRecVisibility();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    Frames(4 * 3);
  }
  bridge->HideBanner();
  bridge->ShowBanner(99);
  Frames(2);

  const std::vector<std::string> lines = LogSinceStart();
  // The search below would pass on an empty log, so a minimum number of lines is required first.
  ASSERT_GT(lines.size(), 30u);  // it was busy
  for (const std::string& line : lines) {
    for (const std::string& secret :
         {kSdkKey, kInterstitial, kRewarded, kBanner, kAppOpen, std::string("e5e5e5e5e5e5e5e5"),
          std::string("f6f6f6f6f6f6f6f6")})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST_F(SecretsTest, TheBridgeShowsItsUnitsOnlyMasked) {
  const engine::TypeInfo& type = bridge->GetType();
  for (const char* name : {"InterstitialAdUnitId", "RewardedAdUnitId", "BannerAdUnitId",
                           "AppOpenAdUnitId", "RewardedInterstitialAdUnitId", "MRecAdUnitId"}) {
    SCOPED_TRACE(name);
    const engine::FieldInfo* field = type.FindField(name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->get(bridge), "****");
    std::string error;
    // The error text is not looked at; what counts is that the write changes nothing, which the
    // static fields show after the loop.
    field->set(bridge, "0000000000000000", &error);
  }
  EXPECT_EQ(DovEdozizEvedazo::InterstitialAdUnitId, kInterstitial);  // not changed from outside
  EXPECT_EQ(DovEdozizEvedazo::MRecAdUnitId, "f6f6f6f6f6f6f6f6");
}

TEST(AdSetUpTest, TheProgramPicksTheNetworkAndTheAccountComesFromTheSettings) {
  const platform::Settings settings = TestSettings("e5e5e5e5e5e5e5e5", kMRecPlaceholder);
  // Takes the installed SDK out and keeps it, so that it can be put back at the end; this test has
  // no fixture to do it.
  auto previous = platform::AdSdk::SetCurrent(nullptr);
  platform::AdSdk& sdk = services::SetUpAds(platform::AdNetwork::HouseAds, settings);
  // The returned reference is the SDK just installed. The second SetUpAds replaces it, so the code
  // after that asks Current() again.
  EXPECT_EQ(&sdk, &platform::AdSdk::Current());
  EXPECT_EQ(sdk.networkName(), "House");
  EXPECT_EQ(services::AdSettings::Current().sdkKey, kSdkKey);
  EXPECT_EQ(services::AdSettings::Current().rewardedInterstitialUnit, "e5e5e5e5e5e5e5e5");
  EXPECT_EQ(services::AdSettings::Current().mrecUnit, kMRecPlaceholder);

  // The bundled defaults are placeholders that still have the form of real units.
  services::SetUpAds(platform::AdNetwork::Scripted, platform::Settings::Defaults());
  EXPECT_EQ(platform::AdSdk::Current().networkName(), "Scripted");
  const services::AdSettings& defaults = services::AdSettings::Current();
  for (const std::string& unit : {defaults.interstitialUnit, defaults.rewardedUnit,
                                  defaults.bannerUnit, defaults.appOpenUnit})
    EXPECT_TRUE(platform::AdSdk::IsAdUnitIdentifier(unit));
  EXPECT_FALSE(defaults.sdkKey.empty());
  platform::AdSdk::SetCurrent(std::move(previous));
}

}  // namespace
}  // namespace ads_test
