#include "services/ads/ad_settings.h"

#include <optional>

namespace services {

namespace {

std::optional<AdSettings>& Slot() {
  static std::optional<AdSettings> current;
  return current;
}

}  // namespace

AdSettings AdSettings::From(const platform::Settings& s) {
  AdSettings a;
  a.sdkKey = s.GetString("ads.sdk_key");
  a.interstitialUnit = s.GetString("ads.interstitial_unit");
  a.rewardedUnit = s.GetString("ads.rewarded_unit");
  a.bannerUnit = s.GetString("ads.banner_unit");
  a.appOpenUnit = s.GetString("ads.app_open_unit");
  a.rewardedInterstitialUnit = s.GetString("ads.rewarded_interstitial_unit");
  a.mrecUnit = s.GetString("ads.mrec_unit");
  a.ironSourceAppKey = s.GetString("ads.legacy.ironsource_app_key");
  a.admobInterstitialUnit = s.GetString("ads.legacy.admob_interstitial_unit");
  a.admobRewardUnit = s.GetString("ads.legacy.admob_reward_unit");
  a.gameKey = s.GetString("ads.legacy.game_key");
  return a;
}

const AdSettings& AdSettings::Current() {
  auto& current = Slot();
  if (!current) current = From(platform::Settings::Defaults());
  return *current;
}

void AdSettings::Use(const platform::Settings& settings) {
  Slot() = From(settings);
}

}  // namespace services
