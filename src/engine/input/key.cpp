/*
 * Converts between keys and their text names. The name table is indexed by the numeric value of
 * Key, so its order must match the enum exactly; inserting a key in one place only would shift the
 * names after it. Aliases are accepted as input but never produced as output.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "escape", "space", "return", "backspace", "tab", "left", "right", "up", "down",
    "leftshift", "rightshift", "leftcontrol", "rightcontrol", "leftalt", "rightalt",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
// clang-format on

constexpr std::array<std::pair<std::string_view, Key>, 10> kAliases = {{
    {"esc", Key::Escape},
    {"enter", Key::Return},
    {"shift", Key::LeftShift},
    {"ctrl", Key::LeftControl},
    {"control", Key::LeftControl},
    {"alt", Key::LeftAlt},
    {"leftarrow", Key::Left},
    {"rightarrow", Key::Right},
    {"uparrow", Key::Up},
    {"downarrow", Key::Down},
}};

}  // namespace

// Ignores case and tries the name table, then the aliases, then the "digit" form. "Ctrl" becomes
// "ctrl" and gives LeftControl, which KeyName writes as "leftcontrol".
std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < kKeyCount; ++i) {
    if (kNames[static_cast<std::size_t>(i)] == lower) return static_cast<Key>(i);
  }
  for (const auto& [alias, key] : kAliases) {
    if (alias == lower) return key;
  }
  // "Digit7" has six characters, and its last one gives Digit0 + 7. A plain "7" was already found
  // in the table.
  if (lower.size() == 6 && lower.starts_with("digit") &&
      std::isdigit(static_cast<unsigned char>(lower[5]))) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (lower[5] - '0'));
  }
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  // Out-of-range keys read "unknown", which KeyFromName does not turn back into a key.
  if (i < 0 || i >= kKeyCount) return "unknown";
  return kNames[static_cast<std::size_t>(i)];
}

}  // namespace engine
