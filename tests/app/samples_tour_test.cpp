// The framework's tour, run as a user runs it: the real program, headless, on a fresh data
// folder. Its printed story must reach every page in order and show what each tap did.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/dravolin_process.h"

namespace {

using app_test::RunDravolin;
using app_test::TempDir;

TEST(SamplesTour, TellsTheFrameworksStoryPageByPageOnAFreshStart) {
  TempDir data;
  const auto run =
      RunDravolin({"--headless", "--demo", "samples", "--data-dir", data.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

  // Each line must come after the one before it.
  const std::vector<std::string> story = {
      "tapping \"CLAIM\" for the welcome gift",
      "scene \"MenuSample\" loaded",
      "RunActions pageType=Menu",
      "MenuSample shows \"Coins:100\"; tapping \"WATCH VIDEO +1000\"",
      "the ad SDK shows rewarded ad",
      "shows \"Your reward 1000 Coins\"",
      "MenuSample shows \"Coins:1100\"; tapping \"PLAY\"",
      "RunActions pageType=LvlSelection",
      "tapping \"3\" to play level 3",
      "RunActions pageType=Upgrade",
      "RunActions pageType=InGame",
      "InGameSample shows \"Level3\"; \"LEVEL COMPLETE\" can be pressed after 3.0 s",
      "RunActions pageType=LC",
      "------ ShowAd index=0",
      "InGameSample shows \"Reward:1000\"",
      "InGameSample shows \"Reward:2000\"",
      "InGameSample shows \"Reward:4000\"; tapping \"NEXT\"",
      "RunActions pageType=InGame",
      "InGameSample shows \"Level4\"",
      "RunActions pageType=PreLF",
      "InGameSample shows \"You Crashed\"; tapping \"NO THANKS\"",
      "RunActions pageType=LF",
      "Wait for addelay",
      "scene \"MenuSample\" loaded",
      "RunActions pageType=Menu",
      "MenuSample shows \"Coins:1100\": the tour is over",
      "demo over after",
  };
  std::size_t at = 0;
  for (const std::string& line : story) {
    const std::size_t found = run.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "\"" << line << "\" missing after:\n"
                                        << run.out.substr(0, at);
    at = found + line.size();
  }
  EXPECT_EQ(run.out.find("did not offer"), std::string::npos) << run.out;

  // The coins were really paid, and kept.
  const auto after = RunDravolin({"--headless", "--drive", "--data-dir", data.path().string()},
                                 "{\"cmd\":\"pref\",\"key\":\"MyCoins\"}\n");
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(nlohmann::json::parse(after.out)["int"], 1100);
}

}  // namespace
