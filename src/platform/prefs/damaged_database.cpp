/*
 * Picks a free name, renames the damaged file to it, then gives each existing companion the same
 * new name plus its own suffix. SQLite finds journals by the database's name, so the moved set
 * still belongs together. File system failures come back as text in the error string.
 */
#include "platform/prefs/damaged_database.h"

#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", tm.tm_year + 1900, tm.tm_mon + 1,
                     tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

// Does not follow links, so a dangling link counts as taken; so does a path whose status cannot be
// read.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

std::optional<fs::path> SetAsideDamagedDatabase(const fs::path& file, std::string* error) {
  constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};
  const std::string base = ".damaged-" + UtcStamp();

  fs::path aside;
  for (int attempt = 1;; ++attempt) {
    if (attempt > 1000) {
      *error = fmt::format("no free name to move {} aside", engine::EscapeForLog(file.string()));
      return std::nullopt;
    }
    aside = WithSuffix(file, attempt == 1 ? base : fmt::format("{}-{}", base, attempt));
    bool taken = Exists(aside);
    // A rename replaces an existing file on POSIX, so the companions' names must be free too. A
    // second file set aside within the same second gets "-2".
    for (std::string_view suffix : kCompanions) taken = taken || Exists(WithSuffix(aside, suffix));
    if (!taken) break;
  }

  std::error_code ec;
  // The main file goes first: if this fails, the companions are still beside it, untouched.
  fs::rename(file, aside, ec);
  if (ec) {
    *error = fmt::format("cannot move {} to {}: {}", engine::EscapeForLog(file.string()),
                         engine::EscapeForLog(aside.string()), ec.message());
    return std::nullopt;
  }
  for (std::string_view suffix : kCompanions) {
    fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    fs::rename(companion, WithSuffix(aside, suffix), ec);
    if (!ec) continue;
    // A journal left next to the new file would be replayed into it: it has to go.
    std::error_code removeError;
    // A companion that has vanished meanwhile sets no error here.
    fs::remove(companion, removeError);
    if (removeError) {
      *error = fmt::format("cannot move or remove {}: {}", engine::EscapeForLog(companion.string()),
                           removeError.message());
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace platform
