// Opening links: which ones are handed over at all, what headless runs record, and that the
// desktop opener gets the link as one argument with no shell in between.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "platform/android/spawn_url_launcher.h"
#include "platform/android/url_opening.h"

namespace {

namespace android = platform::android;

// A recording launcher for the test, the previous one put back afterwards.
struct Recording {
  // The launcher's ownership goes to SetUrlLauncher, so a plain pointer is kept for reading what
  // was opened. It is valid only while this object lives, because the destructor swaps the
  // launcher out again.
  Recording() {
    auto owned = std::make_unique<android::RecordingUrlLauncher>();
    launcher = owned.get();
    previous = android::SetUrlLauncher(std::move(owned));
  }
  ~Recording() { android::SetUrlLauncher(std::move(previous)); }
  android::RecordingUrlLauncher* launcher;
  std::unique_ptr<android::UrlLauncher> previous;
};

TEST(UrlOpening, OnlyWebAndStoreLinksAreHandedOver) {
  struct Case {
    std::string url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"market://details?id=dravolin", true},
      {"https://play.google.com/store/apps/details?id=dravolin", true},
      {"http://example.com/", true},
      {"HTTPS://Example.com/Path", true},
      {"Market://details?id=x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.com", false},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"market://", false},
      {"example.com", false},
      {"-https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nrm -rf ~", false},
      {std::string("https://example.com/\0x", 22), false},
  };
  // In place before the first OpenURL, so that the accepted links are recorded and no real opener
  // is started.
  Recording recording;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(android::IsOpenableUrl(c.url), c.opened);
    // OpenURL must agree with the check, returning false and launching nothing for a refused link.
    EXPECT_EQ(android::OpenURL(c.url), c.opened);
    if (c.opened) expected.push_back(c.url);
  }
  EXPECT_EQ(recording.launcher->opened(), expected);
}

TEST(UrlOpening, ARefusedLinkIsLoggedWithoutItsControlCharacters) {
  Recording recording;
  std::uint64_t from = 0;
  // Gets the present end of the log, so that only the lines of the call below are counted.
  engine::LogLinesSince(0, &from);
  EXPECT_FALSE(android::OpenURL("javascript:x\ny"));
  const auto lines = engine::LogLinesSince(from, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
  // A line break kept in the text would let a link write what looks like a second log entry.
  EXPECT_EQ(lines[0].text.find('\n'), std::string::npos);
  EXPECT_NE(lines[0].text.find("refused"), std::string::npos);
}

// Links pass the check with any byte of 0x80 and above in them (a text in another script);
// the log shows those bytes written out, whether the link was opened or refused.
TEST(UrlOpening, LoggedLinksHaveTheirNonAsciiBytesWrittenOut) {
  Recording recording;
  const std::string opened = "https://example.com/caf\xc3\xa9\x1b[2J";
  const std::string refused = "javascript:\xe2\x80\xae//moc.elpmaxe";
  std::uint64_t from = 0;
  engine::LogLinesSince(0, &from);
  EXPECT_FALSE(android::OpenURL(opened));  // the escape byte is a control character
  EXPECT_TRUE(android::OpenURL("https://example.com/caf\xc3\xa9"));
  EXPECT_FALSE(android::OpenURL(refused));
  const auto lines = engine::LogLinesSince(from, nullptr);
  // One line for each call, for the opened link as well as for the two refused ones.
  ASSERT_EQ(lines.size(), 3u);
  for (const engine::LogLine& line : lines) {
    SCOPED_TRACE(line.text);
    for (const char c : line.text) {
      // A plain char may be signed, in which case 0xc3 would turn negative; the unsigned value
      // makes the range test mean what it says.
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << static_cast<int>(byte);
    }
  }
  // Each byte is written out separately, so the two-byte letter appears as \xc3\xa9. The doubled
  // backslashes are only C++ quoting for single ones in the log.
  EXPECT_NE(lines[0].text.find("https://example.com/caf\\xc3\\xa9\\x1b[2J"), std::string::npos);
  EXPECT_NE(lines[1].text.find("https://example.com/caf\\xc3\\xa9"), std::string::npos);
  EXPECT_NE(lines[2].text.find("javascript:\\xe2\\x80\\xae//moc.elpmaxe"), std::string::npos);
}

// A stand-in for xdg-open that writes the arguments it was given, one per line.
class FakeOpener {
 public:
  FakeOpener() {
    // The process id keeps test programs running at the same time out of each other's directory.
    dir_ =
        std::filesystem::temp_directory_path() / ("dravolin-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    program_ = dir_ / "opener";
    // The script writes the number of its arguments first and then each one on its own line, and
    // exits with FAKE_OPENER_STATUS, or 0 if that is not set.
    std::ofstream(program_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << Output().string()
                            << "\"\nexit "
                            << "${FAKE_OPENER_STATUS:-0}\n";
    ::chmod(program_.c_str(), 0755);
  }
  ~FakeOpener() { std::filesystem::remove_all(dir_); }
  std::string program() const { return program_.string(); }
  std::filesystem::path Output() const { return dir_ / "args.txt"; }
  std::filesystem::path dir() const { return dir_; }
  std::vector<std::string> Arguments() const {
    std::ifstream in(Output());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path program_;
};

TEST(SpawnUrlLauncher, TheLinkReachesTheOpenerAsOneArgumentAndNothingInItRuns) {
  FakeOpener opener;
  // Appears only if one of the touch commands within the link is carried out.
  const std::filesystem::path marker = opener.dir() / "ran";
  // Everything a shell would act on: separators, substitutions, redirections, globs.
  const std::string url = "https://example.com/?a=1;touch${IFS}" + marker.string() + "&b=$(touch " +
                          marker.string() + ")|`touch " + marker.string() + "`>x*'\"";
  android::SpawnUrlLauncher launcher(opener.program());
  launcher.Launch(url);
  // Launch does not wait for the opener, so the arguments can be read only after this. The result
  // is the number of openers that failed.
  EXPECT_EQ(launcher.WaitForAll(), 0);
  EXPECT_EQ(launcher.running(), 0u);
  // A count of 1 shows that the link was not split, and the equal text shows that nothing in it
  // was expanded.
  EXPECT_EQ(opener.Arguments(), (std::vector<std::string>{"1", url}));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(SpawnUrlLauncher, AMissingOrFailingOpenerIsLoggedAndTheGameGoesOn) {
  FakeOpener opener;
  ::setenv("FAKE_OPENER_STATUS", "3", 1);
  // The status is set in the environment beforehand because the opener inherits it when it starts.
  android::SpawnUrlLauncher failing(opener.program());
  failing.Launch("https://example.com/");
  // The opener exits with 3, yet the result is 1: failures are counted, not their statuses added.
  EXPECT_EQ(failing.WaitForAll(), 1);
  ::unsetenv("FAKE_OPENER_STATUS");

  std::uint64_t from = 0;
  engine::LogLinesSince(0, &from);
  android::SpawnUrlLauncher missing((opener.dir() / "no-such-opener").string());
  missing.Launch("https://example.com/");
  // An opener that cannot be started leaves no child behind to wait for; it shows up only as an
  // error in the log.
  EXPECT_EQ(missing.running(), 0u);
  bool reported = false;
  for (const auto& line : engine::LogLinesSince(from, nullptr)) {
    reported |= line.level == engine::LogLevel::Error &&
                line.text.find("could not start") != std::string::npos;
  }
  EXPECT_TRUE(reported);
}

}  // namespace
