#pragma once
// The ad formats the SDK serves: four full-screen ones that are loaded, checked for readiness
// and shown, and two views (banner, medium rectangle) that stay on screen while they exist.

#include <optional>
#include <string_view>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, MRec };

inline constexpr AdFormat kAllAdFormats[] = {
    AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
    AdFormat::AppOpen,      AdFormat::Banner,   AdFormat::MRec};

// "interstitial", "rewarded", "rewarded interstitial", "app-open", "banner", "medium rectangle".
std::string_view AdFormatName(AdFormat format);
// One word each, for the driver and the record of outside calls: "interstitial", "rewarded",
// "rewarded_interstitial", "app_open", "banner", "mrec". Nothing for another word.
std::string_view AdFormatKey(AdFormat format);
std::optional<AdFormat> AdFormatFromKey(std::string_view key);
// Interstitial, rewarded, rewarded interstitial and app-open cover the screen when shown.
bool IsFullScreen(AdFormat format);
// Rewarded and rewarded interstitial grant a reward.
bool IsRewarded(AdFormat format);

}  // namespace platform
