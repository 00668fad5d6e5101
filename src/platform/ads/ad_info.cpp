/*
 * Converts ad information and rewards to and from engine values. Decoding is lenient about missing
 * or mistyped fields, which take defaults, but refuses a value that is not an object or a format
 * name it does not know. Ad information does not survive a round trip, as its unit comes back as
 * the mask.
 */
#include "platform/ads/ad_info.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::string TextOr(const Value& v, const char* key, std::string def = {}) {
  return v.contains(key) && v[key].is_string() ? v[key].get<std::string>() : def;
}

}  // namespace

Value ValueCodec<platform::AdInfo>::Encode(const platform::AdInfo& info) {
  return Value{{"adUnitIdentifier", info.adUnitIdentifier.empty() ? "" : "****"},
               {"format", std::string(platform::AdFormatName(info.format))},
               {"networkName", info.networkName},
               {"placement", info.placement},
               {"revenue", info.revenue}};
}

bool ValueCodec<platform::AdInfo>::Decode(const Value& v, platform::AdInfo* out,
                                          std::string* error) {
  if (!v.is_object()) {
    *error = "expected an object of ad information";
    return false;
  }
  // Filled aside and moved out at the end, so a refused value leaves *out untouched.
  platform::AdInfo info;
  info.adUnitIdentifier = TextOr(v, "adUnitIdentifier");
  // A missing or non-text format counts as interstitial; only an unknown text is an error.
  const std::string format = TextOr(v, "format", "interstitial");
  bool known = false;
  for (platform::AdFormat f : platform::kAllAdFormats) {
    // Matches the spelling of AdFormatName, as Encode writes it: "app-open" is known, "app_open"
    // is not.
    if (platform::AdFormatName(f) == format) {
      info.format = f;
      known = true;
    }
  }
  if (!known) {
    *error = "unknown ad format " + format;
    return false;
  }
  info.networkName = TextOr(v, "networkName");
  info.placement = TextOr(v, "placement");
  if (v.contains("revenue") && v["revenue"].is_number()) info.revenue = v["revenue"].get<double>();
  *out = std::move(info);
  return true;
}

Value ValueCodec<platform::AdReward>::Encode(const platform::AdReward& reward) {
  return Value{{"label", reward.label}, {"amount", reward.amount}};
}

bool ValueCodec<platform::AdReward>::Decode(const Value& v, platform::AdReward* out,
                                            std::string* error) {
  if (!v.is_object()) {
    *error = "expected {\"label\": TEXT, \"amount\": NUMBER}";
    return false;
  }
  out->label = TextOr(v, "label");
  // Whole numbers only: 5 is kept, while 2.5 or "5" becomes 0.
  out->amount =
      v.contains("amount") && v["amount"].is_number_integer() ? v["amount"].get<int>() : 0;
  return true;
}

}  // namespace engine
