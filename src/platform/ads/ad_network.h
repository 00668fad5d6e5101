#pragma once
// The networks behind the ad SDK. The program picks one at start-up: house ads in the window,
// the scripted network headless and in tests.

#include <memory>

#include "platform/ads/ad_sdk.h"

namespace platform {

enum class AdNetwork { HouseAds, Scripted };

std::unique_ptr<AdSdk> MakeAdSdk(AdNetwork network);

}  // namespace platform
