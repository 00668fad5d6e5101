#pragma once
// The menu's own pictures, drawn at start and known to the renderer by these names. White
// pictures take the colour of the widget that shows them.

#include <string_view>

namespace frontend {

inline constexpr std::string_view kButtonPicture = "MenuButton";           // rounded, white
inline constexpr std::string_view kCardPicture = "MenuCard";               // rounded square, white
inline constexpr std::string_view kCoinPicture = "MenuCoin";               // white coin
inline constexpr std::string_view kLockPicture = "MenuLock";               // white padlock
inline constexpr std::string_view kLevelOpenPicture = "MenuLevelGreen";    // green badge
inline constexpr std::string_view kLevelLockedPicture = "MenuLevelBlack";  // dark badge
inline constexpr std::string_view kArrowLeftPicture = "MenuArrowLeft";
inline constexpr std::string_view kArrowRightPicture = "MenuArrowRight";
inline constexpr std::string_view kSoundOnPicture = "MenuSoundOn";
inline constexpr std::string_view kSoundOffPicture = "MenuSoundOff";

// Draws them once per run; later calls do nothing.
void RegisterMenuPictures();

}  // namespace frontend
