// The start-up as a process: the timeline DRAVOLIN_START_UP_TIMES prints, and what a headless
// start keeps out of the process (the window's and the downloads' libraries).

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dravolin_process.h"

namespace {

using app_test::DravolinProcess;
using app_test::RunDravolin;
using app_test::TempDir;

// The gift claimed and the network off, so the start-up goes to the menu after its 8 s.
struct StartUpTest : ::testing::Test {
  // A whole run of the program stores the claimed gift in the data folder, and the later runs find
  // it there. This is done in SetUp rather than a constructor because ASSERT needs a function it
  // can return from, and a fatal failure here keeps the test body from running.
  void SetUp() override {
    std::ofstream(settings) << "[network]\nreachability = \"offline\"\n";
    const auto claimed =
        RunDravolin(Args(), R"({"cmd":"setpref","key":"IsGotWelcomeGift","text":"true"})"
                            "\n"
                            R"({"cmd":"frames","count":1})"
                            "\n");
    ASSERT_EQ(claimed.exitCode, 0) << claimed.err;
  }
  std::vector<std::string> Args() const {
    // The program's data goes in a subfolder, so the settings file lies beside it and not among
    // the program's own files.
    return {"--headless", "--drive",        "--data-dir", (data.path() / "d").string(),
            "--settings", settings.string()};
  }

  TempDir data;
  // Initialised from data, so it must stay declared after it.
  const std::filesystem::path settings = data.path() / "offline.toml";
};

struct Milestone {
  std::string name;
  double ms;
};

std::vector<Milestone> Milestones(const std::string& err) {
  // The time needs exactly one decimal: "dravolin start-up: 12.3 ms Menu loaded" becomes {"Menu
  // loaded", 12.3}. Lines of another shape are skipped, so a changed format shows up as missing
  // milestones.
  static const std::regex line(R"(^dravolin start-up: ([0-9]+\.[0-9]) ms (.+)$)");
  std::vector<Milestone> found;
  std::istringstream in(err);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) found.push_back({m[2], std::stod(m[1])});
  }
  return found;
}

TEST_F(StartUpTest, TheTimelineNamesEachMilestoneOnceInTheOrderTheStartPassesThem) {
  const std::string input = R"({"cmd":"step","seconds":9})"
                            "\n"
                            R"({"cmd":"scene"})"
                            "\n";
  const auto run = RunDravolin(Args(), input, {{"DRAVOLIN_START_UP_TIMES", "1"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_NE(run.out.find(R"("name":"Menu")"), std::string::npos) << run.out;

  const std::vector<Milestone> seen = Milestones(run.err);
  std::vector<std::string> names;
  for (const Milestone& m : seen) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"main", "build position 1 asked", "Menu loaded"}))
      << run.err;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    // Equal times are allowed, since two milestones close together can print the same tenth of a
    // millisecond.
    EXPECT_LE(seen[i - 1].ms, seen[i].ms) << seen[i].name;
  }
  // Counted from exec, not from main: main itself comes after a while.
  if (!seen.empty()) {
    EXPECT_GT(seen.front().ms, 0.0);
  }
}

TEST_F(StartUpTest, WithoutTheSwitchOrWithItZeroNothingIsPrinted) {
  // Nine seconds again pass the 8 s wait, so the later milestones are reached and would have been
  // printed.
  const std::string input = R"({"cmd":"step","seconds":9})"
                            "\n";
  for (const char* value : {"", "0"}) {
    SCOPED_TRACE(*value ? std::string("DRAVOLIN_START_UP_TIMES=") + value : "unset");
    const auto run = RunDravolin(Args(), input, {{"DRAVOLIN_START_UP_TIMES", value}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("dravolin start-up:"), std::string::npos) << run.err;
  }
}

// Which shared libraries the running process has mapped.
std::string MappedFiles(pid_t pid) {
  // Linux lists a process's mappings here with their file paths. If the file can't be opened the
  // result is empty, which the caller must rule out before trusting that a library is absent.
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str();
}

TEST_F(StartUpTest, AHeadlessStartWithoutTheNetworkLoadsNeitherSdlNorCurl) {
  DravolinProcess game(Args());
  game.Send(R"({"cmd":"step","seconds":9})");
  // Waiting for the answer means the nine seconds of game time are over, while the open input
  // keeps the process alive for its maps to be read.
  ASSERT_NE(game.ReadLine().find(R"("ok":true)"), std::string::npos);
  const std::string mapped = MappedFiles(game.pid());
  // The C library is sure to be mapped, so finding it shows that the two searches below look at
  // real text.
  ASSERT_NE(mapped.find("libc.so"), std::string::npos) << "the maps could not be read";
  EXPECT_EQ(mapped.find("libSDL2"), std::string::npos);
  EXPECT_EQ(mapped.find("libcurl"), std::string::npos);
  // The end of input is what ends a driven game, so it comes before the wait.
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
