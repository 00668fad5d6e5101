// What a log line may carry of a path or link from outside.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

TEST(EscapeForLog, ControlAndNonAsciiBytesAndTheBackslashAreWrittenOut) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/ana/.local/share/dravolin", "/home/ana/.local/share/dravolin"},
      {"https://example.com/a?b=c&d=~", "https://example.com/a?b=c&d=~"},
      {"d\nerror: forged line", "d\\x0aerror: forged line"},
      {"a\rb\tc\x1b[31m", "a\\x0db\\x09c\\x1b[31m"},
      {"x\x7fy", "x\\x7fy"},
      {"caf\xc3\xa9 \xff", "caf\\xc3\\xa9 \\xff"},  // U+00E9, then a byte no UTF-8 has
      {std::string("nul\0here", 8), "nul\\x00here"},
      // Written out too, or "\x0a" typed into a name would read as an escaped newline.
      {"C:\\x0a", "C:\\\\x0a"},
      {"", ""},
  };
  for (const auto& [raw, logged] : cases) EXPECT_EQ(engine::EscapeForLog(raw), logged) << raw;
}

}  // namespace
