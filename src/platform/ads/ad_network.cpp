/*
 * Builds the SDK for the chosen network, owned by the caller; any value but HouseAds gives the
 * scripted one.
 */
#include "platform/ads/ad_network.h"

#include "platform/ads/house_ad_sdk.h"
#include "platform/ads/scripted_ad_sdk.h"

namespace platform {

std::unique_ptr<AdSdk> MakeAdSdk(AdNetwork network) {
  if (network == AdNetwork::HouseAds) return std::make_unique<HouseAdSdk>();
  return std::make_unique<ScriptedAdSdk>();
}

}  // namespace platform
