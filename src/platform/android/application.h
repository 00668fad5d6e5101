#pragma once
// The running application as Android reports it: its package identifier, which on the desktop
// is the deployment's (links.package_id in the settings).

#include <string>

namespace platform::android {

std::string ApplicationIdentifier();

}  // namespace platform::android
