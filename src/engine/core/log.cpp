/*
 * Prints each line to stderr when enabled and stores it in a bounded ring under a running number.
 * Ring, counter and switch share one process-wide state whose mutex is held for the whole of each
 * operation, so numbers in the ring rise without gaps.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kRingSize = 4096;

struct LogState {
  std::mutex mutex;  // the log is the one engine piece workers may touch
  std::deque<LogLine> ring;
  std::uint64_t nextNumber = 1;
  bool toStderr = true;
};

LogState& State() {
  // Built on first use, so logging also works from other static initialisers.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Info:
      break;
  }
  return "info";
}

void Log(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // The precision bounds the print, as a string_view need not end in a null byte.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  s.ring.push_back(LogLine{s.nextNumber++, level, std::string(text)});
  if (s.ring.size() > kRingSize) s.ring.pop_front();
}

std::vector<LogLine> LogLinesSince(std::uint64_t since, std::uint64_t* next) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out;
  for (const LogLine& line : s.ring) {
    if (line.n >= since) out.push_back(line);
  }
  // Read under the same lock as the copy, so polling with it repeats no line. After 5000 lines the
  // ring holds 905 to 5000 and next is 5001.
  if (next) *next = s.nextNumber;
  return out;
}

std::string EscapeForLog(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed, and a negative value would upset the range test and the table
    // index. A newline comes out as \x0a.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

void SetLogToStderr(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

}  // namespace engine
