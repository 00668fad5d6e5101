#include "services/ads/banner_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/ads/ad_view_position.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace services {

void BannerController::OnEnable() {
  if (!DovEdozizEvedazo::instance) {
    engine::LogWarning("BannerController on {}: no ad bridge yet; no banner", gameObject()->Path());
    return;
  }
  DovEdozizEvedazo::instance->ShowBanner(static_cast<int>(platform::AdViewPosition::BottomCenter));
}

void BannerController::OnDisable() {
  if (DovEdozizEvedazo::instance) DovEdozizEvedazo::instance->HideBanner();
}

}  // namespace services
