#pragma once
// The folder where the player's progress is kept.

#include <filesystem>
#include <string>

namespace app {

// $XDG_DATA_HOME/dravolin, or ~/.local/share/dravolin when XDG_DATA_HOME is unset or not an
// absolute path (as the XDG rules ask). Empty when neither that nor HOME is known.
std::filesystem::path DefaultDataDir();

// Creates `dir` and missing parents. False with `*error` when it cannot be made or is not a
// folder.
bool EnsureDataDir(const std::filesystem::path& dir, std::string* error);

}  // namespace app
