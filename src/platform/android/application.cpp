/*
 * Asks the current settings for the package identifier on each call.
 */
#include "platform/android/application.h"

#include "platform/settings/settings.h"

namespace platform::android {

std::string ApplicationIdentifier() {
  return Settings::Current().GetString("links.package_id");
}

}  // namespace platform::android
