#pragma once
// Makes the Android bridge's classes known by name before any scene holds them, so scene data
// and the automation driver reach them (CustomTabs.LaunchURL has no object to be found on).

namespace services {

void RegisterAndroidBridgeTypes();

}  // namespace services
