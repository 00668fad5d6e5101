// --scene: the program starts as always and then goes to the named scene instead of the menu;
// a name that is not a scene to start in stops it at once with the list of those that are.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/program.h"
#include "dravolin_process.h"
#include "engine/core/value.h"

namespace {

using app_test::RunDravolin;
using app_test::TempDir;
using engine::Value;

// An exact match is required: "menusample" differs from a listed name only in case and "Menu
// Sample" only by a space, yet both are refused. An empty name counts as a wrong name too, not as
// the option left out.
TEST(StartScene, ANameThatIsNoSceneToStartInIsRefusedWithTheList) {
  TempDir data;
  for (const char* name : {"Nope", "StartUp", "Loading", "menusample", "Menu Sample", ""}) {
    SCOPED_TRACE(name);
    const auto run = RunDravolin(
        {"--headless", "--drive", "--scene", name, "--data-dir", data.path().string()}, "");
    EXPECT_EQ(run.exitCode, app::kExitUsage);
    EXPECT_NE(run.err.find("no scene \"" + std::string(name) + "\""), std::string::npos) << run.err;
    // The search is for this run of names, single-spaced and in this order, so a scene inserted or
    // moved within it fails here, while one added after PushController does not.
    EXPECT_NE(run.err.find("Menu InGameNew InGame MenuSample LevelSelectionSample UpgradeSample "
                           "InGameSample PushController"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(StartScene, TheStartUpGoesOnToTheNamedSceneAndTheDriverLoadsEverySample) {
  TempDir data;
  // MenuSample comes last because the program already starts there; by then another scene is
  // current, so loading it is a real change.
  const std::vector<std::string> samples = {"LevelSelectionSample", "UpgradeSample", "InGameSample",
                                            "PushController", "MenuSample"};
  // These five commands give answers 0 to 4. The gift has to be claimed before the long step,
  // since a fresh data folder shows it.
  std::string input = R"({"cmd":"step","seconds":3})"
                      "\n"
                      R"({"cmd":"tap","name":"ClaimButton"})"
                      "\n"
                      R"({"cmd":"step","seconds":12})"
                      "\n"
                      R"({"cmd":"scene"})"
                      "\n"
                      R"({"cmd":"find","path":"MenuSample/CoinsTxt"})"
                      "\n";
  for (const std::string& scene : samples) {
    input += R"({"cmd":"load","scene":")" + scene + "\"}\n";
    // Each sample adds three commands: load, step, scene. The half second lets the load finish
    // before the name is asked.
    input += R"({"cmd":"step","seconds":0.5})"
             "\n"
             R"({"cmd":"scene"})"
             "\n";
  }
  // The reminder plan, in the object report: no configuration arrives here, so nothing is due.
  input += R"({"cmd":"load","scene":"PushController"})"
           "\n"
           R"({"cmd":"step","seconds":0.5})"
           "\n"
           R"({"cmd":"find","path":"PushController/Summary"})"
           "\n";
  const auto run = RunDravolin(
      {"--headless", "--drive", "--scene", "MenuSample", "--data-dir", data.path().string()},
      input);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<Value> answers;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) answers.push_back(Value::parse(line));
  // With five samples this is 5 + 15 + 3 = 23 answers. It must stop the test on a mismatch,
  // because the fixed indexes below rely on one output line per command.
  ASSERT_EQ(answers.size(), 5 + 3 * samples.size() + 3) << run.out;
  EXPECT_EQ(answers[1]["clicked"], true) << "the welcome gift of a fresh start";
  EXPECT_EQ(answers[3]["name"], "MenuSample") << "not the menu";
  EXPECT_EQ(answers[4]["text"], "Coins:100");
  // The scene answer is the third of each group: index 7 for the first sample, 19 for the last.
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(answers[5 + 3 * i + 2]["name"], samples[i]);
  EXPECT_EQ(answers.back()["text"], "No reminders due");
}

}  // namespace
