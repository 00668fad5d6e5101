// The bridge's start: the SDK gets the account's key once, the rewarded video is asked for at
// once, and the SDK's start sets up exactly the four formats the game uses.
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "services_ads/ad_bridge_fixture.h"

namespace ads_test {
namespace {

using Request = std::tuple<std::string, AdFormat, std::string>;

std::vector<Request> RequestsOf(const ScriptedAdSdk& sdk) {
  std::vector<Request> out;
  for (const auto& r : sdk.requests()) out.emplace_back(r.what, r.format, r.unit);
  return out;
}

TEST_F(AdBridgeTest, StartsTheSdkWithTheKeyAndSetsUpTheFourFormatsOfTheGame) {
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->gameObject()->sceneHandle(), engine::GameObject::kDontDestroyOnLoadScene);
  EXPECT_TRUE(sdk->requests().empty());  // nothing before it first runs

  Frames(1);
  EXPECT_EQ(sdk->givenSdkKey(), kSdkKey);
  const std::vector<Request> expected{
      {"SetSdkKey", AdFormat::Interstitial, ""},
      {"InitializeSdk", AdFormat::Interstitial, ""},
      {"LoadAd", AdFormat::Rewarded, kRewarded},  // before the SDK has started
      // The SDK reports itself initialised in the same frame:
      {"LoadAd", AdFormat::Interstitial, kInterstitial},
      {"LoadAd", AdFormat::Rewarded, kRewarded},
      {"SetAdViewBackgroundColor", AdFormat::Banner, kBanner},
      {"LoadAd", AdFormat::AppOpen, kAppOpen},
  };
  EXPECT_EQ(RequestsOf(*sdk), expected);
  EXPECT_TRUE(Logged("Ad SDK initialised"));
  EXPECT_EQ(sdk->FindAdView(AdFormat::Banner, kBanner), nullptr);  // no banner until a page asks
  EXPECT_EQ(sdk->events(AdFormat::RewardedInterstitial).size(), 0u);
  EXPECT_EQ(sdk->events(AdFormat::MRec).size(), 0u);

  Frames(1);
  EXPECT_TRUE(sdk->IsAdReady(AdFormat::Interstitial, kInterstitial));
  EXPECT_TRUE(sdk->IsAdReady(AdFormat::Rewarded, kRewarded));
  EXPECT_TRUE(sdk->IsAdReady(AdFormat::AppOpen, kAppOpen));
  EXPECT_TRUE(Logged("Interstitial loaded"));
  EXPECT_TRUE(Logged("Rewarded ad loaded"));
}

TEST_F(AdBridgeTest, TheBridgeWaitsForTheSdkToReportItselfInitialised) {
  sdk->HoldInitialization(true);
  Frames(8);
  EXPECT_EQ(Loads(AdFormat::Interstitial), 0);
  EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
  EXPECT_FALSE(sdk->IsAdReady(AdFormat::Rewarded, kRewarded));
  sdk->FinishInitialization();
  Frames(2);
  EXPECT_TRUE(sdk->IsAdReady(AdFormat::Interstitial, kInterstitial));
  EXPECT_TRUE(sdk->IsAdReady(AdFormat::Rewarded, kRewarded));
}

TEST_F(AdBridgeTest, ASecondBridgeFromAReloadedFirstSceneDestroysItself) {
  StartUp();
  engine::SceneManager::LoadScene("Start");
  Frames(3);
  EXPECT_EQ(DovEdozizEvedazo::instance, bridge);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<DovEdozizEvedazo>().size(), 1u);
  EXPECT_EQ(sdk->CountRequests("InitializeSdk", AdFormat::Interstitial), 0);
  // Handlers belong to one bridge only: one event, one line.
  sdk->SetDefaultLoad(AdFormat::Interstitial,
                      ScriptedAdSdk::Load::Fail(platform::AdErrorCode::NoFill));
  bridge->ShowInterstitial();
  Frames(2);
  int dismissed = 0, failed = 0;
  for (const std::string& line : LogSinceStart()) {
    dismissed += line == "Interstitial dismissed";
    failed += line == "Interstitial failed to load with error code: NoFill";
  }
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(failed, 1);
}

TEST_F(AdBridgeTest, TheBridgeDescribesWhatOtherPagesAndTheDriverUse) {
  const engine::TypeInfo& type = bridge->GetType();
  for (const char* op :
       {"ShowInterstitial", "ShowRewardedAd", "ShowBanner", "HideBanner", "ShowAppOpen",
        "LoadInterstitial", "LoadRewardedAd", "LoadRewardedInterstitialAd", "LoadAppOpen",
        "ToggleMRecVisibility", "OnRewardedAdReceivedRewardEvent", "TrackAdRevenue"})
    EXPECT_NE(type.FindOp(op), nullptr) << op;
  StartUp();
  std::string error;
  engine::Value result;
  ASSERT_TRUE(engine::CallOp(bridge, "ShowInterstitial", {}, &result, &error)) << error;
  EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
  const engine::FieldInfo* slot = type.FindField("onVideoSuccessReward");
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->isStatic);
  EXPECT_EQ(slot->get(bridge), false);
  EXPECT_FALSE(slot->set(bridge, true, &error));  // a callback is given by code only
}

}  // namespace
}  // namespace ads_test
