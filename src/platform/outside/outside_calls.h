#pragma once
// Everything the game hands to the world outside it, in order, in one place: every URL opened
// ("to" "url"), every call into an Android class that is not the game's own ("to" the class,
// "what" the method or "<init>", "args" the Java arguments), every toast ("to" "toast") and
// every request to the ad SDK that loads, shows or hides an ad ("to" "ads", "args" the
// format), every download ("to" "http", "what" "GET", "args" the URL and "text" or "image"). The
// automation driver reads it; tests do too. It keeps the latest kRingSize calls.

#include <cstdint>
#include <string>
#include <vector>

// Whole, not forward-declared: a record holds the arguments it was handed.
#include <nlohmann/json.hpp>

#include "engine/core/value.h"

namespace platform {

struct OutsideCall {
  std::uint64_t n = 0;  // counting from 1 for the process
  std::string to;
  std::string what;
  engine::Value args = engine::Value::array();
};

inline constexpr std::size_t kOutsideCallRingSize = 4096;

// Any thread.
void RecordOutsideCall(std::string to, std::string what, engine::Value args);
// Calls numbered `since` or later, oldest first; `next` receives the number to ask for next.
std::vector<OutsideCall> OutsideCallsSince(std::uint64_t since, std::uint64_t* next);

}  // namespace platform
