#include "platform/ads/ad_network.h"

#include "platform/ads/house_ad_sdk.h"
#include "platform/ads/scripted_ad_sdk.h"

namespace platform {

std::unique_ptr<AdSdk> MakeAdSdk(AdNetwork network) {
  if (network == AdNetwork::HouseAds) return std::make_unique<HouseAdSdk>();
  return std::make_unique<ScriptedAdSdk>();
}

std::optional<AdNetwork> AdNetworkFromName(std::string_view name) {
  if (name == "house") return AdNetwork::HouseAds;
  if (name == "scripted") return AdNetwork::Scripted;
  return std::nullopt;
}

}  // namespace platform
