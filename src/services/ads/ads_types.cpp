#include "services/ads/ads_types.h"

#include "services/ads/ad_controller.h"
#include "services/ads/banner_controller.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace services {

void RegisterAdsTypes() {
  (void)engine::TypeOf<AdController>();
  (void)engine::TypeOf<BannerController>();
  (void)engine::TypeOf<DovEdozizEvedazo>();
}

}  // namespace services
