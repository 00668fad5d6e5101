#pragma once
// The folder where the player's progress is kept, and the lock that keeps it to one game.

#include <filesystem>
#include <memory>
#include <string>

namespace app {

// $XDG_DATA_HOME/dravolin, or ~/.local/share/dravolin when XDG_DATA_HOME is unset or not an
// absolute path (as the XDG rules ask). Empty when neither that nor HOME is known.
std::filesystem::path DefaultDataDir();

// Creates `dir` and missing parents. False with `*error` when it cannot be made or is not a
// folder.
bool EnsureDataDir(const std::filesystem::path& dir, std::string* error);

// One game per data folder: two games saving into one file would each overwrite the other's
// progress. The lock is an flock on kLockFileName in the folder, which holds the owner's
// process id; the kernel releases it when the process ends, however it ends.
class DataDirLock {
 public:
  static constexpr const char* kLockFileName = "dravolin.lock";

  enum class Outcome { Held, InUse, Failed };

  // Takes the folder's lock for as long as the returned object lives. Null with `*error` and
  // `*outcome` when another running game holds it (InUse: the message names its process id)
  // or the lock file cannot be used (Failed). Never waits.
  static std::unique_ptr<DataDirLock> Take(const std::filesystem::path& dir, Outcome* outcome,
                                           std::string* error);

  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace app
