#pragma once
// Opens an address in a browser tab over the game (Android's custom tabs), preferring Chrome,
// and falls back to the ordinary URL opening when the tab cannot be opened. The argument-less
// LaunchURL opens the games portal: https, the portal's host and the partner identifier as
// "id", all from the settings (links.games_portal_host, links.games_portal_partner_id).

#include <cstdint>
#include <string>

#include "engine/core/type_info.h"

namespace services {

class CustomTabs {
  DV_STATIC_TYPE(CustomTabs)
 public:
  static constexpr std::string_view kPreferredBrowser = "com.android.chrome";

  static void Describe(engine::Description<CustomTabs>& d);

  static void LaunchURL(std::string url);
  static void LaunchURL();
  // The device's Android API level.
  static std::int32_t getSDKInt();
};

}  // namespace services
