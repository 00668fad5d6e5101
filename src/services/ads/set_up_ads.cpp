/*
 * Stores the settings first, then makes the chosen network's SDK current and returns that same
 * instance.
 */
#include "services/ads/set_up_ads.h"

#include "services/ads/ad_settings.h"

namespace services {

platform::AdSdk& SetUpAds(platform::AdNetwork network, const platform::Settings& settings) {
  AdSettings::Use(settings);
  platform::AdSdk::SetCurrent(platform::MakeAdSdk(network));
  return platform::AdSdk::Current();
}

}  // namespace services
