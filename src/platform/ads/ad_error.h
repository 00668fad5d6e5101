#pragma once
// Why a load or a show failed, as the SDK reports it. Callers log the code by its name.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace platform {

enum class AdErrorCode {
  Unspecified,
  NoFill,        // the network had no ad for this request
  AdLoadFailed,  // the network answered, but the ad could not be loaded
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  InvalidAdUnit,  // the unit text is not an ad unit identifier
  NotInitialized,
  AdDisplayFailed,  // the ad was ready but could not be put on screen
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
};

// "NoFill", "NetworkTimeout", ...: the code as the SDK names it.
std::string_view AdErrorCodeName(AdErrorCode code);
std::optional<AdErrorCode> AdErrorCodeFromName(std::string_view name);

struct AdErrorInfo {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
  bool operator==(const AdErrorInfo&) const = default;
};

}  // namespace platform

// As a value: {"code": "NoFill", "message": "..."}.
template <>
struct engine::ValueCodec<platform::AdErrorInfo> {
  static Value Encode(const platform::AdErrorInfo& e);
  static bool Decode(const Value& v, platform::AdErrorInfo* out, std::string* error);
};
