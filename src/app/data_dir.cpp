#include "app/data_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace app {

std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "dravolin";
  }
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "dravolin";
  return {};
}

bool EnsureDataDir(const std::filesystem::path& dir, std::string* error) {
  if (dir.empty()) {
    *error = "no data folder: set --data-dir, XDG_DATA_HOME or HOME";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error =
        "cannot create the data folder " + engine::EscapeForLog(dir.string()) + ": " + ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    *error = "the data folder " + engine::EscapeForLog(dir.string()) + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace app
