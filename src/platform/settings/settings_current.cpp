/*
 * Holds the settings of the running program in one slot, which the first read fills with defaults
 * if still empty.
 */
#include <optional>
#include <utility>

#include "platform/settings/settings.h"

namespace platform {

namespace {
std::optional<Settings>& Slot() {
  static std::optional<Settings> current;
  return current;
}
}  // namespace

const Settings& Settings::Current() {
  if (!Slot()) Slot() = Defaults();
  return *Slot();
}

void Settings::SetCurrent(Settings settings) {
  Slot() = std::move(settings);
}

}  // namespace platform
