#pragma once
// The keys the game and its front ends know, and their names as text ("escape", "a", "f3").

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  Escape,  // also the device's back key
  Space,
  Return,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // clang-format on
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Case-insensitive. Accepts the names KeyName gives plus the usual aliases: "esc", "enter"
// (Return), "shift", "ctrl"/"control", "alt" (the left ones), "0".."9" for the digits.
std::optional<Key> KeyFromName(std::string_view name);
// Lower-case name: "escape", "leftshift", "a", "0", "f11".
std::string_view KeyName(Key key);

}  // namespace engine
