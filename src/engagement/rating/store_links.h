#pragma once
// Links to the game's store page, from the deployment settings: the store app's address
// ("links.store_prefix" followed by a package identifier) and the store's web page
// ("https://" + "links.store_web_host" + "/store/apps/details?id=" + the identifier).

#include <string>
#include <string_view>

namespace engagement {

// The package identifier the menu's rate and share buttons send players to.
inline constexpr std::string_view kStorePackageId = "dravolin";

std::string StoreAppLink(std::string_view packageId);
std::string StoreWebLink(std::string_view packageId);

}  // namespace engagement
