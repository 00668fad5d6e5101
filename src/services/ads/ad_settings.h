#pragma once
// This deployment's ad account, from the [ads] table of the settings: the SDK key and the ad
// unit identifiers. All of it is secret: nothing logs it, and the ad behaviours show it only
// masked.

#include <string>

#include "platform/settings/settings.h"

namespace services {

struct AdSettings {
  std::string sdkKey;                    // ads.sdk_key
  std::string interstitialUnit;          // ads.interstitial_unit
  std::string rewardedUnit;              // ads.rewarded_unit
  std::string bannerUnit;                // ads.banner_unit
  std::string appOpenUnit;               // ads.app_open_unit
  std::string rewardedInterstitialUnit;  // ads.rewarded_interstitial_unit
  std::string mrecUnit;                  // ads.mrec_unit
  // The older per-network shim's account (ads.legacy.*).
  std::string ironSourceAppKey;       // ads.legacy.ironsource_app_key
  std::string admobInterstitialUnit;  // ads.legacy.admob_interstitial_unit
  std::string admobRewardUnit;        // ads.legacy.admob_reward_unit
  std::string gameKey;                // ads.legacy.game_key

  static AdSettings From(const platform::Settings& settings);

  // What the ad behaviours read when they are created: the bundled defaults until Use.
  static const AdSettings& Current();
  static void Use(const platform::Settings& settings);
};

}  // namespace services
