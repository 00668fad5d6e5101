#pragma once
// Writes each field a configuration document sets into the ad manager and the reminder
// planner, as the reader hands them over; a stop is logged.

#include "monetisation/ad_manager.h"
#include "monetisation/config_reading.h"
#include "services/notifications/notification_controller.h"

namespace monetisation {

class ConfigApplier : public ConfigSink {
 public:
  // Without a planner the push identifiers go nowhere.
  ConfigApplier(AdManager& ads, services::NotificationController* planner)
      : ads_(ads), planner_(planner) {}

  void Apply(const ConfigStep& step) override;
  void UsesElement(std::string_view name, bool isPackage) override;
  void Stopped(const ConfigStop& stop) override;

  // The "moregames" lists have been read, so their images are to be fetched.
  bool moreGamesRead = false;

 private:
  AdManager& ads_;
  services::NotificationController* planner_;
};

}  // namespace monetisation
