#pragma once
// The SDK's events. A network raises them from wherever it runs; the SDK queues them and hands
// them to the handlers on the main thread, once per frame (AdSdk::DeliverEvents).

#include <string>

#include "platform/ads/ad_error.h"
#include "platform/ads/ad_format.h"
#include "platform/ads/ad_handlers.h"
#include "platform/ads/ad_info.h"

namespace platform {

// Every event names the unit it is about first.
struct AdFormatEvents {
  AdHandlers<std::string, AdInfo> loaded;
  AdHandlers<std::string, AdErrorInfo> loadFailed;
  AdHandlers<std::string, AdErrorInfo, AdInfo> displayFailed;
  AdHandlers<std::string, AdInfo> displayed;
  AdHandlers<std::string, AdInfo> clicked;
  AdHandlers<std::string, AdInfo> hidden;  // the player closed the ad
  AdHandlers<std::string, AdReward, AdInfo> receivedReward;
  AdHandlers<std::string, AdInfo> revenuePaid;

  void RemoveOwner(const void* owner);
  std::size_t size() const;
};

// One event waiting in the queue.
struct AdEvent {
  enum class Kind {
    SdkInitialized,
    Loaded,
    LoadFailed,
    DisplayFailed,
    Displayed,
    Clicked,
    Hidden,
    ReceivedReward,
    RevenuePaid,
  };
  Kind kind = Kind::Loaded;
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  AdInfo info;
  AdErrorInfo error;
  AdReward reward;
  SdkConfiguration configuration;
};

}  // namespace platform
