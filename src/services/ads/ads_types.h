#pragma once
// Makes the ad classes known by name before any scene holds them, so the automation driver
// reaches their static fields and operations (AdController.instance, ...) with no instance.

namespace services {

void RegisterAdsTypes();

}  // namespace services
