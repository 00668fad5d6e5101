#pragma once
// The scene at build position 0. Under a root marked DontDestroyOnLoad it holds the framework
// objects that outlive every scene change: the ad manager with its loading overlay and the
// presenter of rewarded videos, the reward payer, the reward popup, the welcome gift page,
// games services and the web-view bridge;
// the ad SDK bridge sits on its own object, which marks itself. The ad manager goes on from
// here to the welcome gift or the menu.

namespace scenes {

// The scene's settings of the ad manager.
inline constexpr int kWelcomeGiftReward = 500;
inline constexpr int kRewardToWatchAnotherVideo = 100;

void BuildStartUpScene();

}  // namespace scenes
