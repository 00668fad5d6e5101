#pragma once
// The game's log: plain, warning and error lines, written to stderr and kept in an
// in-memory ring that the automation driver and the debug overlay read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  std::uint64_t n = 0;  // sequence number, counting from 1 for the process
  LogLevel level = LogLevel::Info;
  std::string text;
};

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

void Log(LogLevel level, std::string_view text);

template <class... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
  Log(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
  Log(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
  Log(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Lines with a sequence number of at least `since`, oldest first. Lines that fell out of
// the ring are gone; `next` receives the number the following call should ask for.
std::vector<LogLine> LogLinesSince(std::uint64_t since, std::uint64_t* next);

// `text` as it may stand in a log line: bytes below 0x20, 0x7f, bytes of 0x80 and above and the
// backslash itself become \xNN (\\), so a path or link from outside can neither start a line
// of its own nor smuggle terminal codes. Every line that prints a path or a URL goes through it.
std::string EscapeForLog(std::string_view text);

// Whether lines also go to stderr (tests and the driver keep stdout clean either way).
void SetLogToStderr(bool enabled);

}  // namespace engine
