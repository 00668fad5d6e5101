/*
 * Gives the ad formats two spellings, reads one of them back, and tells which formats are
 * full-screen or rewarding. AdFormatName is the wording for log messages and encoded ad
 * information, while AdFormatFromKey reverses AdFormatKey only.
 */
#include "platform/ads/ad_format.h"

namespace platform {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded interstitial";
    case AdFormat::AppOpen:
      return "app-open";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::MRec:
      return "medium rectangle";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "unknown";
}

std::string_view AdFormatKey(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded_interstitial";
    case AdFormat::AppOpen:
      return "app_open";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::MRec:
      return "mrec";
  }
  return "unknown";
}

std::optional<AdFormat> AdFormatFromKey(std::string_view key) {
  // Compares with AdFormatKey itself, so no second table can drift from it: "app_open" gives
  // AppOpen, "app-open" gives nothing.
  for (AdFormat format : kAllAdFormats) {
    if (AdFormatKey(format) == key) return format;
  }
  return std::nullopt;
}

bool IsFullScreen(AdFormat format) {
  // Any format not named here counts as full-screen.
  return format != AdFormat::Banner && format != AdFormat::MRec;
}

bool IsRewarded(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace platform
