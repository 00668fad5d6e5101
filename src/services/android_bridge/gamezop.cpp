/*
 * Forwards the address it is given to CustomTabs::LaunchURL, which also deals with a tab that
 * cannot open.
 */
#include "services/android_bridge/gamezop.h"

#include "engine/core/description.h"
#include "services/android_bridge/custom_tabs.h"

namespace services {

void Gamezop::Describe(engine::Description<Gamezop>& d) {
  d.Op("Adsgamezopbtn", &Gamezop::Adsgamezopbtn);
}

void Gamezop::Adsgamezopbtn(std::string url) {
  CustomTabs::LaunchURL(std::move(url));
}

}  // namespace services
