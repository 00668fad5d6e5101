#pragma once
// Turns a TOML document into the dotted keys of Settings.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/settings/settings.h"

namespace platform {

// Reads `text` into `*values`, replacing the keys it sets and keeping the others. When `known`
// is given (the bundled defaults) a key must keep its kind there, and a key it lacks is logged
// as unknown. Returns false with "SOURCE:LINE:COLUMN: what is wrong" in `*error`.
// "a text", "an integer", ...: the kind of a Settings::Value by its index, for messages.
const char* SettingKindName(std::size_t kindIndex);

bool ReadSettingsToml(std::string_view text, std::string_view sourceName,
                      const Settings::Values* known, Settings::Values* values, std::string* error);

}  // namespace platform
