#pragma once
// The program's version, from the project's version in CMake.

#include <string_view>

namespace app {

#ifdef DRAVOLIN_VERSION
inline constexpr std::string_view kVersion = DRAVOLIN_VERSION;
#else
inline constexpr std::string_view kVersion = "unknown";
#endif

}  // namespace app
