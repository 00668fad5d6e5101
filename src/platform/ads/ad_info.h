#pragma once
// What the SDK tells about an ad with its events: the ad itself, a reward, the SDK's own
// configuration once it is initialised.

#include <string>

#include "engine/core/value.h"
#include "platform/ads/ad_format.h"

namespace platform {

struct AdInfo {
  std::string adUnitIdentifier;  // a deployment secret: never logged
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;  // which network filled the request
  std::string placement;    // empty: the game passes none
  double revenue = 0.0;     // what this showing earned, in the account's currency
  bool operator==(const AdInfo&) const = default;
};

struct AdReward {
  std::string label;
  int amount = 0;
  bool operator==(const AdReward&) const = default;
};

struct SdkConfiguration {
  bool isSuccessfullyInitialized = true;
  std::string networkName;
};

}  // namespace platform

// As values. The unit identifier is encoded masked, so nothing that reads values (the driver,
// the inspector) can show it.
template <>
struct engine::ValueCodec<platform::AdInfo> {
  static Value Encode(const platform::AdInfo& info);
  static bool Decode(const Value& v, platform::AdInfo* out, std::string* error);
};

template <>
struct engine::ValueCodec<platform::AdReward> {
  static Value Encode(const platform::AdReward& reward);
  static bool Decode(const Value& v, platform::AdReward* out, std::string* error);
};
