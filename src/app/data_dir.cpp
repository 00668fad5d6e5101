#include "app/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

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

namespace {

// The owner's process id as its lock file holds it; empty when it is not written (yet) or is
// not a plain number.
std::string OwnerOf(int fd) {
  char buffer[32] = {};
  const ssize_t got = pread(fd, buffer, sizeof buffer - 1, 0);
  if (got <= 0) return {};
  std::string_view text(buffer, static_cast<std::size_t>(got));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  if (text.empty() || text.size() > 10) return {};
  for (char c : text)
    if (c < '0' || c > '9') return {};
  return std::string(text);
}

}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::filesystem::path& dir, Outcome* outcome,
                                               std::string* error) {
  const std::filesystem::path file = dir / kLockFileName;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    *outcome = Outcome::Failed;
    *error = fmt::format("cannot use the lock file {}: {}", engine::EscapeForLog(file.string()),
                         std::strerror(errno));
    return nullptr;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int lockError = errno;
    if (lockError == EWOULDBLOCK) {
      const std::string owner = OwnerOf(fd);
      *outcome = Outcome::InUse;
      *error =
          fmt::format("the data folder {} is in use by another running game ({})",
                      engine::EscapeForLog(dir.string()),
                      owner.empty() ? "its process id is not written yet" : "process id " + owner);
    } else {
      *outcome = Outcome::Failed;
      *error = fmt::format("cannot lock {}: {}", engine::EscapeForLog(file.string()),
                           std::strerror(lockError));
    }
    close(fd);
    return nullptr;
  }
  // The id is for the message of a second start; a stale one from a crashed game is simply
  // written over, since holding the lock proves that game is gone.
  const std::string pid = fmt::format("{}\n", getpid());
  if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0)
    engine::LogWarning("Cannot write the process id into {}: {}",
                       engine::EscapeForLog(file.string()), std::strerror(errno));
  *outcome = Outcome::Held;
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  close(fd_);  // the lock file stays: removing it would let two games lock two different files
}

}  // namespace app
