#pragma once
// `dravolin config check FILE`: reads a configuration document exactly as the game does and
// prints, in reading order, each field it sets and where and why reading stops.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Exit codes of the check.
inline constexpr int kConfigApplies = 0;
inline constexpr int kConfigStopsEarly = 1;
inline constexpr int kConfigUnreadable = 2;

// `args` are the words after "config". Writes the report to `out`, usage errors to `err`.
int RunConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
