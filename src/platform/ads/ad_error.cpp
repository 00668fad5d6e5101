/*
 * Translates ad error codes to names and back from one table, and builds the value form of
 * AdErrorInfo on top of it. The two directions treat the unknown differently: a code without a row
 * is written as Unspecified, while an unknown name is refused and makes Decode fail with a
 * message.
 */
#include "platform/ads/ad_error.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A new code needs a row here and a larger array size; without a row it is written as Unspecified
// and its own name is lost.
constexpr std::array<std::pair<AdErrorCode, std::string_view>, 11> kNames{{
    {AdErrorCode::Unspecified, "Unspecified"},
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::AdLoadFailed, "AdLoadFailed"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::NoNetwork, "NoNetwork"},
    {AdErrorCode::InvalidAdUnit, "InvalidAdUnit"},
    {AdErrorCode::NotInitialized, "NotInitialized"},
    {AdErrorCode::AdDisplayFailed, "AdDisplayFailed"},
    {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {AdErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
}};

}  // namespace

std::string_view AdErrorCodeName(AdErrorCode code) {
  for (const auto& [c, name] : kNames) {
    if (c == code) return name;
  }
  return "Unspecified";
}

std::optional<AdErrorCode> AdErrorCodeFromName(std::string_view name) {
  for (const auto& [c, n] : kNames) {
    if (n == name) return c;
  }
  return std::nullopt;
}

}  // namespace platform

namespace engine {

Value ValueCodec<platform::AdErrorInfo>::Encode(const platform::AdErrorInfo& e) {
  return Value{{"code", std::string(platform::AdErrorCodeName(e.code))}, {"message", e.message}};
}

bool ValueCodec<platform::AdErrorInfo>::Decode(const Value& v, platform::AdErrorInfo* out,
                                               std::string* error) {
  // contains is asked first because a const JSON object may not be indexed with a missing key.
  if (!v.is_object() || !v.contains("code") || !v["code"].is_string()) {
    *error = "expected {\"code\": NAME, \"message\": TEXT}";
    return false;
  }
  auto code = platform::AdErrorCodeFromName(v["code"].get<std::string>());
  if (!code) {
    *error = "unknown ad error code " + v["code"].get<std::string>();
    return false;
  }
  // out is written only from here on, so a refused value leaves it as it was. The message is
  // optional: a code of NoFill alone gives NoFill with an empty text.
  out->code = *code;
  out->message = v.contains("message") && v["message"].is_string() ? v["message"].get<std::string>()
                                                                   : std::string();
  return true;
}

}  // namespace engine
