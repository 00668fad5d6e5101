#pragma once
// On a page that carries a banner: the banner is created at the bottom centre each time the
// page is enabled and destroyed (not merely hidden) when it is disabled.

#include "engine/core/behaviour.h"

namespace services {

class BannerController : public engine::Behaviour {
  DV_BEHAVIOUR(BannerController, engine::Behaviour)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace services
