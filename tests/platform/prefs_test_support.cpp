/*
 * Makes scratch folders, log snapshots and whole-file reads and writes for tests, and counts
 * commits in a write-ahead log straight from its bytes. WalCommitCount takes the log in through
 * ReadFile and decodes its fields with BigEndian32. A file that cannot be opened reads as an empty
 * string, which the count turns into 0.
 */
#include "platform/prefs_test_support.h"

#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp fills in the six X characters in place, so the pattern must be a mutable string, and
  // it holds the real folder name afterwards.
  std::string pattern = (fs::temp_directory_path() / "dravolin-platform-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

LogCapture::LogCapture() {
  engine::LogLinesSince(UINT64_MAX, &start_);
}

std::vector<engine::LogLine> LogCapture::Lines() const {
  return engine::LogLinesSince(start_, nullptr);
}

std::vector<engine::LogLine> LogCapture::Lines(engine::LogLevel level) const {
  std::vector<engine::LogLine> out;
  for (engine::LogLine& line : Lines())
    if (line.level == level) out.push_back(std::move(line));
  return out;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

}  // namespace

int WalCommitCount(const fs::path& databaseFile) {
  fs::path walFile = databaseFile;
  walFile += "-wal";
  std::string wal = ReadFile(walFile);
  constexpr std::size_t kHeader = 32, kFrameHeader = 24;
  if (wal.size() < kHeader) return 0;
  std::uint32_t pageSize = BigEndian32(wal, 8);
  std::uint32_t salt1 = BigEndian32(wal, 16), salt2 = BigEndian32(wal, 20);
  int commits = 0;
  // With 4096-byte pages the frames start at 32, 4152 and 8272. A last frame cut short by the end
  // of the file is not counted.
  for (std::size_t at = kHeader; at + kFrameHeader + pageSize <= wal.size();
       at += kFrameHeader + pageSize) {
    if (BigEndian32(wal, at + 8) != salt1 || BigEndian32(wal, at + 12) != salt2) break;
    if (BigEndian32(wal, at + 4) != 0) ++commits;  // database size after commit
  }
  return commits;
}

}  // namespace platform::testing
