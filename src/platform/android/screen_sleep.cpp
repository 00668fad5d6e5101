/*
 * Holds the time-out and its one listener in a single static state.
 */
#include "platform/android/screen_sleep.h"

#include <utility>

#include "engine/core/log.h"

namespace platform::android {

namespace {
struct SleepState {
  int timeout = kSystemSetting;
  std::function<void(int)> listener;
};
SleepState& State() {
  static SleepState state;
  return state;
}
}  // namespace

int ScreenSleepTimeout() {
  return State().timeout;
}

void SetScreenSleepTimeout(int timeout) {
  // The two named values are negative, so they are let through by name: -1 and -2 pass, 0 and -3
  // are refused.
  if (timeout != kNeverSleep && timeout != kSystemSetting && timeout <= 0) {
    engine::LogWarning("Screen sleep time-out {} is neither a number of seconds nor a setting",
                       timeout);
    return;
  }
  State().timeout = timeout;
  // Stored first, so a listener that asks for the time-out gets the new value.
  if (State().listener) State().listener(timeout);
}

void SetScreenSleepListener(std::function<void(int timeout)> listener) {
  State().listener = std::move(listener);
}

}  // namespace platform::android
