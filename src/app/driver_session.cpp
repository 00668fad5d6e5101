#include "app/driver_session.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace app {

namespace {

enum class LineRead { Line, End, TooLong };

// One line without its newline, of at most `buffer`'s size less one byte: input with no newline
// in sight (a binary file, /dev/zero) is turned away instead of filling memory.
LineRead ReadBoundedLine(std::istream& in, std::vector<char>& buffer, std::string* line) {
  in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  const auto stored = static_cast<std::size_t>(in.gcount()) - (in.fail() || in.eof() ? 0 : 1);
  if (in.fail() && !in.eof() && in.gcount() > 0) return LineRead::TooLong;
  if (in.gcount() == 0 && (in.eof() || in.fail())) return LineRead::End;
  line->assign(buffer.data(), stored);
  in.clear(in.rdstate() & std::ios::eofbit);
  return LineRead::Line;
}

}  // namespace

bool AnswerCommands(Driver& driver, std::istream& in, std::ostream& out, CommandSource source) {
  // Room for the longest line the driver takes and the terminating zero getline adds.
  std::vector<char> buffer(Driver::kMaxLineBytes + 1);
  std::string line;
  while (!driver.finished()) {
    const LineRead read = ReadBoundedLine(in, buffer, &line);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      // The rest of the line cannot be skipped without reading it all: the session ends here.
      const std::string error = fmt::format("a command line is at most {} bytes; the session ends",
                                            Driver::kMaxLineBytes);
      engine::LogError("driver: {}", error);
      out << engine::Value{{"ok", false}, {"error", error}}.dump() << '\n';
      out.flush();
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (source == CommandSource::Script) {
      const auto first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line[first] == '#') continue;
    }
    out << driver.Answer(line) << '\n';
    out.flush();
  }
  return true;
}

}  // namespace app
