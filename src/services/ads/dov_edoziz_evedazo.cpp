#include "services/ads/dov_edoziz_evedazo.h"

#include <algorithm>

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "platform/ads/ad_sdk.h"
#include "services/ads/ad_settings.h"

// A callback can only be given by code; as a value it reads as whether one is held.
template <>
struct engine::ValueCodec<services::DovEdozizEvedazo::OnVideoSuccessReward> {
  static Value Encode(const services::DovEdozizEvedazo::OnVideoSuccessReward& f) {
    return static_cast<bool>(f);
  }
  static bool Decode(const Value&, services::DovEdozizEvedazo::OnVideoSuccessReward*,
                     std::string* error) {
    *error = "a callback is given by code, not as a value";
    return false;
  }
};

namespace services {

namespace {

using platform::AdFormat;

platform::AdSdk& Sdk() {
  return platform::AdSdk::Current();
}

// Units are secrets: the driver and the inspector see only whether one is set.
template <class D>
void DescribeUnit(D& d, const char* name, const std::string* unit) {
  d.Property(
      name,
      [unit](DovEdozizEvedazo*) { return unit->empty() ? std::string() : std::string("****"); },
      [name](DovEdozizEvedazo*, std::string) {
        engine::LogWarning("DovEdozizEvedazo: {} comes from the settings and is not changed", name);
      });
}

}  // namespace

void DovEdozizEvedazo::Describe(engine::Description<DovEdozizEvedazo>& d) {
  using T = DovEdozizEvedazo;
  d.Static("instance", &T::instance);
  d.Static("onVideoSuccessReward", &T::onVideoSuccessReward);
  DescribeUnit(d, "InterstitialAdUnitId", &T::InterstitialAdUnitId);
  DescribeUnit(d, "RewardedAdUnitId", &T::RewardedAdUnitId);
  DescribeUnit(d, "BannerAdUnitId", &T::BannerAdUnitId);
  DescribeUnit(d, "AppOpenAdUnitId", &T::AppOpenAdUnitId);
  DescribeUnit(d, "RewardedInterstitialAdUnitId", &T::RewardedInterstitialAdUnitId);
  DescribeUnit(d, "MRecAdUnitId", &T::MRecAdUnitId);
  d.Field("interstitialRetryAttempt", &T::interstitialRetryAttempt);
  d.Field("rewardedRetryAttempt", &T::rewardedRetryAttempt);
  d.Field("rewardedInterstitialRetryAttempt", &T::rewardedInterstitialRetryAttempt);
  d.Field("isMRecShowing", &T::isMRecShowing);

  d.Op("ShowInterstitial", &T::ShowInterstitial);
  d.Op("ShowRewardedAd", static_cast<void (T::*)()>(&T::ShowRewardedAd));
  d.Op("ShowBanner", &T::ShowBanner);
  d.Op("HideBanner", &T::HideBanner);
  d.Op("ShowAppOpen", &T::ShowAppOpen);
  d.Op("ShowRewardedInterstitialAd", &T::ShowRewardedInterstitialAd);
  d.Op("ToggleMRecVisibility", &T::ToggleMRecVisibility);
  d.Op("LoadInterstitial", &T::LoadInterstitial);
  d.Op("LoadRewardedAd", &T::LoadRewardedAd);
  d.Op("LoadRewardedInterstitialAd", &T::LoadRewardedInterstitialAd);
  d.Op("LoadAppOpen", &T::LoadAppOpen);
  d.Op("InitializeInterstitialAds", &T::InitializeInterstitialAds);
  d.Op("InitializeRewardedAds", &T::InitializeRewardedAds);
  d.Op("InitializeRewardedInterstitialAds", &T::InitializeRewardedInterstitialAds);
  d.Op("InitializeBannerAds", &T::InitializeBannerAds);
  d.Op("InitializeMRecAds", &T::InitializeMRecAds);
  d.Op("InitializeAppOpenAds", &T::InitializeAppOpenAds);
  d.Op("TrackAdRevenue", &T::TrackAdRevenue);

  d.Op("OnInterstitialLoadedEvent", &T::OnInterstitialLoadedEvent);
  d.Op("OnInterstitialFailedEvent", &T::OnInterstitialFailedEvent);
  d.Op("InterstitialFailedToDisplayEvent", &T::InterstitialFailedToDisplayEvent);
  d.Op("OnInterstitialDismissedEvent", &T::OnInterstitialDismissedEvent);
  d.Op("OnInterstitialRevenuePaidEvent", &T::OnInterstitialRevenuePaidEvent);
  d.Op("OnRewardedAdLoadedEvent", &T::OnRewardedAdLoadedEvent);
  d.Op("OnRewardedAdFailedEvent", &T::OnRewardedAdFailedEvent);
  d.Op("OnRewardedAdFailedToDisplayEvent", &T::OnRewardedAdFailedToDisplayEvent);
  d.Op("OnRewardedAdDisplayedEvent", &T::OnRewardedAdDisplayedEvent);
  d.Op("OnRewardedAdClickedEvent", &T::OnRewardedAdClickedEvent);
  d.Op("OnRewardedAdDismissedEvent", &T::OnRewardedAdDismissedEvent);
  d.Op("OnRewardedAdReceivedRewardEvent", &T::OnRewardedAdReceivedRewardEvent);
  d.Op("OnRewardedAdRevenuePaidEvent", &T::OnRewardedAdRevenuePaidEvent);
  d.Op("OnRewardedInterstitialAdLoadedEvent", &T::OnRewardedInterstitialAdLoadedEvent);
  d.Op("OnRewardedInterstitialAdFailedEvent", &T::OnRewardedInterstitialAdFailedEvent);
  d.Op("OnRewardedInterstitialAdFailedToDisplayEvent",
       &T::OnRewardedInterstitialAdFailedToDisplayEvent);
  d.Op("OnRewardedInterstitialAdDisplayedEvent", &T::OnRewardedInterstitialAdDisplayedEvent);
  d.Op("OnRewardedInterstitialAdClickedEvent", &T::OnRewardedInterstitialAdClickedEvent);
  d.Op("OnRewardedInterstitialAdDismissedEvent", &T::OnRewardedInterstitialAdDismissedEvent);
  d.Op("OnRewardedInterstitialAdReceivedRewardEvent",
       &T::OnRewardedInterstitialAdReceivedRewardEvent);
  d.Op("OnRewardedInterstitialAdRevenuePaidEvent", &T::OnRewardedInterstitialAdRevenuePaidEvent);
  d.Op("OnBannerAdLoadedEvent", &T::OnBannerAdLoadedEvent);
  d.Op("OnBannerAdFailedEvent", &T::OnBannerAdFailedEvent);
  d.Op("OnBannerAdClickedEvent", &T::OnBannerAdClickedEvent);
  d.Op("OnBannerAdRevenuePaidEvent", &T::OnBannerAdRevenuePaidEvent);
  d.Op("OnMRecAdLoadedEvent", &T::OnMRecAdLoadedEvent);
  d.Op("OnMRecAdFailedEvent", &T::OnMRecAdFailedEvent);
  d.Op("OnMRecAdClickedEvent", &T::OnMRecAdClickedEvent);
  d.Op("OnMRecAdRevenuePaidEvent", &T::OnMRecAdRevenuePaidEvent);
  d.Op("OnAppOpenDismissedEvent", &T::OnAppOpenDismissedEvent);
}

void DovEdozizEvedazo::Awake() {
  engine::GameObject::DontDestroyOnLoad(gameObject());
  if (instance) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  const AdSettings& account = AdSettings::Current();
  InterstitialAdUnitId = account.interstitialUnit;
  RewardedAdUnitId = account.rewardedUnit;
  BannerAdUnitId = account.bannerUnit;
  AppOpenAdUnitId = account.appOpenUnit;
  RewardedInterstitialAdUnitId = account.rewardedInterstitialUnit;
  MRecAdUnitId = account.mrecUnit;
}

void DovEdozizEvedazo::Start() {
  // A second copy destroyed itself when it was created; it must not start the SDK again.
  if (gameObject()->destroyPending()) return;
  instance = this;
  platform::AdSdk& sdk = Sdk();
  sdk.sdkInitialized().Add(this, "OnSdkInitializedEvent",
                           [this](const platform::SdkConfiguration&) { OnSdkInitializedEvent(); });
  sdk.SetSdkKey(AdSettings::Current().sdkKey);
  sdk.InitializeSdk();
  LoadRewardedAd();
  // The SDK's events reach the game here, on the main thread, once per frame.
  deliveryHook_ = engine::Engine::Current().AddHook(
      engine::FrameStage::Poll, [] { platform::AdSdk::Current().DeliverEvents(); });
}

void DovEdozizEvedazo::OnDestroy() {
  if (instance == this) instance = nullptr;
  Sdk().RemoveHandlersOf(this);
  if (deliveryHook_) engine::Engine::Current().RemoveHook(deliveryHook_);
  deliveryHook_ = 0;
}

void DovEdozizEvedazo::OnApplicationPause(bool paused) {
  if (!paused) ShowAppOpen();
}

void DovEdozizEvedazo::OnSdkInitializedEvent() {
  engine::LogInfo("Ad SDK initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeAppOpenAds();
}

float DovEdozizEvedazo::NextRetryDelay(int& attempt) {
  // Saturates: the counter can be set to the largest int through the driver.
  attempt = engine::SaturatingAdd(attempt, 1);
  return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void DovEdozizEvedazo::ShowInterstitial() {
  if (Sdk().IsAdReady(AdFormat::Interstitial, InterstitialAdUnitId))
    Sdk().ShowAd(AdFormat::Interstitial, InterstitialAdUnitId);
  else
    LoadInterstitial();
}

void DovEdozizEvedazo::ShowRewardedAd(OnVideoSuccessReward Reward) {
  if (Sdk().IsAdReady(AdFormat::Rewarded, RewardedAdUnitId)) {
    onVideoSuccessReward = std::move(Reward);
    Sdk().ShowAd(AdFormat::Rewarded, RewardedAdUnitId);
  } else {
    LoadRewardedAd();
  }
}

void DovEdozizEvedazo::ShowBanner(int bannerPosition) {
  InitializeBannerAds();
  Sdk().ShowAdView(AdFormat::Banner, BannerAdUnitId);
  auto position = platform::AdViewPositionFromCode(bannerPosition);
  if (!position) {
    engine::LogWarning("DovEdozizEvedazo: {} is no banner position; no banner is created",
                       bannerPosition);
    return;
  }
  Sdk().CreateAdView(AdFormat::Banner, BannerAdUnitId, *position);
}

void DovEdozizEvedazo::HideBanner() {
  Sdk().DestroyAdView(AdFormat::Banner, BannerAdUnitId);
}

void DovEdozizEvedazo::ShowAppOpen() {
  if (Sdk().IsAdReady(AdFormat::AppOpen, AppOpenAdUnitId))
    Sdk().ShowAd(AdFormat::AppOpen, AppOpenAdUnitId);
  else
    LoadAppOpen();
}

void DovEdozizEvedazo::ShowRewardedInterstitialAd() {
  if (Sdk().IsAdReady(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId))
    Sdk().ShowAd(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void DovEdozizEvedazo::ToggleMRecVisibility() {
  if (isMRecShowing)
    Sdk().HideAdView(AdFormat::MRec, MRecAdUnitId);
  else
    Sdk().ShowAdView(AdFormat::MRec, MRecAdUnitId);
  isMRecShowing = !isMRecShowing;
}

void DovEdozizEvedazo::LoadInterstitial() {
  Sdk().LoadAd(AdFormat::Interstitial, InterstitialAdUnitId);
}

void DovEdozizEvedazo::LoadRewardedAd() {
  Sdk().LoadAd(AdFormat::Rewarded, RewardedAdUnitId);
}

void DovEdozizEvedazo::LoadRewardedInterstitialAd() {
  Sdk().LoadAd(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void DovEdozizEvedazo::LoadAppOpen() {
  Sdk().LoadAd(AdFormat::AppOpen, AppOpenAdUnitId);
}

void DovEdozizEvedazo::TrackAdRevenue(platform::AdInfo) {}

}  // namespace services
