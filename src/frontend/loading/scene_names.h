#pragma once
// The scenes of the build list, by the names the code loads them under. Only the start-up
// scene's position (0) and the front end's (1) are fixed; position 1 holds "Menu" or
// "Loading", which then goes on to "Menu".

#include <string_view>

namespace frontend {

namespace scene_name {

inline constexpr int kStartUpBuildIndex = 0;
inline constexpr int kFrontEndBuildIndex = 1;

inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kInGameNew = "InGameNew";  // from the garage and retry
inline constexpr std::string_view kInGame = "InGame";        // replay from the result pages
inline constexpr std::string_view kPushController = "PushController";
inline constexpr std::string_view kMenuSample = "MenuSample";
inline constexpr std::string_view kLevelSelectionSample = "LevelSelectionSample";
inline constexpr std::string_view kUpgradeSample = "UpgradeSample";
inline constexpr std::string_view kInGameSample = "InGameSample";

}  // namespace scene_name

}  // namespace frontend
