#pragma once
// Helpers shared by the preference store tests: a scratch folder, the log lines a test caused,
// and what SQLite actually put into the write-ahead log.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace platform::testing {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Log lines written after construction.
class LogCapture {
 public:
  LogCapture();
  std::vector<engine::LogLine> Lines(engine::LogLevel level) const;
  std::vector<engine::LogLine> Lines() const;

 private:
  std::uint64_t start_ = 0;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Committed transactions in a database's "-wal" file: frames carrying a commit mark whose
// salts match the WAL header (older frames of a restarted WAL do not count).
int WalCommitCount(const std::filesystem::path& databaseFile);

}  // namespace platform::testing
