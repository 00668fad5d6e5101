#pragma once
// One stored preference: a 32-bit integer or a text, whichever was written last.

#include <string>

namespace platform {

struct PreferenceValue {
  bool isText = false;
  int number = 0;    // meaningful when !isText
  std::string text;  // meaningful when isText

  static PreferenceValue Int(int value) { return PreferenceValue{false, value, {}}; }
  static PreferenceValue Text(std::string value) {
    return PreferenceValue{true, 0, std::move(value)};
  }

  bool operator==(const PreferenceValue& other) const {
    return isText == other.isText && (isText ? text == other.text : number == other.number);
  }
};

}  // namespace platform
