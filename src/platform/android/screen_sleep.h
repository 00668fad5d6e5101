#pragma once
// How long the device's screen may stay on without a touch before it sleeps. The menu keeps it
// awake for good; the window hears of every change (to hold off the screen saver).

#include <functional>

namespace platform::android {

inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSetting = -2;  // the device's own time-out (the start value)

int ScreenSleepTimeout();
// kNeverSleep, kSystemSetting or a number of seconds above 0; anything else is logged and
// ignored.
void SetScreenSleepTimeout(int timeout);
// Called with each new value; an empty function stops the calls.
void SetScreenSleepListener(std::function<void(int timeout)> listener);

}  // namespace platform::android
