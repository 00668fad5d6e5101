/*
 * Asks for each bridge class's type information once; the results are dropped because only the
 * registration matters.
 */
#include "services/android_bridge/android_bridge_types.h"

#include "services/android_bridge/custom_tabs.h"
#include "services/android_bridge/gamezop.h"
#include "services/android_bridge/web_view_controller.h"

namespace services {

void RegisterAndroidBridgeTypes() {
  (void)engine::TypeOf<WebViewController>();
  (void)engine::TypeOf<CustomTabs>();
  (void)engine::TypeOf<Gamezop>();
}

}  // namespace services
