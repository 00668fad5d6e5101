/*
 * Builds the two store links by reading the settings on each call, with built-in defaults for keys
 * that are not set.
 */
#include "engagement/rating/store_links.h"

#include <fmt/format.h>

#include "platform/settings/settings.h"

namespace engagement {

namespace {
// Used when a deployment's settings predate the key.
constexpr std::string_view kDefaultStoreWebHost = "play.google.com";
// The identifier is appended directly, so a prefix from the settings has to carry everything up to
// it, as this one does.
constexpr std::string_view kDefaultStorePrefix = "market://details?id=";
}  // namespace

std::string StoreAppLink(std::string_view packageId) {
  const platform::Settings& settings = platform::Settings::Current();
  return settings.GetString("links.store_prefix", kDefaultStorePrefix) + std::string(packageId);
}

std::string StoreWebLink(std::string_view packageId) {
  const platform::Settings& settings = platform::Settings::Current();
  return fmt::format("https://{}/store/apps/details?id={}",
                     settings.GetString("links.store_web_host", kDefaultStoreWebHost), packageId);
}

}  // namespace engagement
