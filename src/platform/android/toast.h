#pragma once
// A short message over the game, as Android's toasts are: a dark strip near the bottom of the
// screen that goes by itself after a few seconds of real time (also while the game is paused)
// and lets every tap through. A new toast replaces the one showing; each is also logged.
//
//   Toast             Canvas above the game's, CanvasGroup that takes no taps, Toast
//     Panel           Image
//       Message       Text

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace platform::android {

class Toast : public engine::Behaviour {
  DV_BEHAVIOUR(Toast, engine::Behaviour)
 public:
  static constexpr int kSortOrder = 29000;  // above the game's pages, below full-screen ads
  static constexpr float kLongSeconds = 3.5f;

  static void Describe(engine::Description<Toast>& d);

  // Null (the message only logged) when no engine runs.
  static Toast* Show(std::string_view message, float seconds = kLongSeconds);
  // The toast on screen, or null.
  static Toast* Showing() { return showing_; }

  const std::string& message() const { return message_; }
  float secondsLeft() const { return secondsLeft_; }

  void Update() override;
  void OnDestroy() override;

 private:
  static inline Toast* showing_ = nullptr;
  std::string message_;
  float secondsLeft_ = 0.0f;
};

}  // namespace platform::android
