#pragma once
// The program's one call to wire the ads: which network the game talks to (house ads in the
// window, the scripted network headless) and the account from the settings. Call it at
// start-up, before the first scene is loaded.

#include "platform/ads/ad_network.h"
#include "platform/settings/settings.h"

namespace services {

platform::AdSdk& SetUpAds(platform::AdNetwork network, const platform::Settings& settings);

}  // namespace services
