// `dravolin config check`: what a document sets, in order, and where it stops, told by the
// program a team runs on its documents before it ships them.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "dravolin_process.h"

namespace {

using app_test::RunDravolin;

// GoogleTest builds a new fixture for each test, so every test writes into its own directory,
// which goes away with the fixture.
struct ConfigCheck : ::testing::Test {
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = dir.path() / name;
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before the program reads it.
    std::ofstream(path) << text;
    return path.string();
  }
  app_test::TempDir dir;
};

// Checks the listing as well as the exit code. Search strings that span a line break also prove
// that two lines follow each other directly.
TEST_F(ConfigCheck, AWholeDocumentListsEveryFieldAndExitsZero) {
  const auto r = RunDravolin({"config", "check", Write("common.xml", R"(<GameData>
  <PopUpLvls RateInLvls="3_7_12" ShareInLvls="2" /><Coins RateCoins="5" ShareCoins="6" />
  <AdType RotationType="0_2_0" RotationRewardType="2" /><Desc RateDesc="r" ShareDesc="s" />
  <Addelay lcaddelay="1.5" lfaddelay="0" prelfdelay="0" upldelay="2" Addelay="45" />
  <shareLink urlFB="https://s.example.invalid" /><AdIn pages="1_0_0_4" />
</GameData>)")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The underscores in "3_7_12" separate the list's values.
  EXPECT_NE(r.out.find("RatingPopInLevels = {3, 7, 12}\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("RotationVideoAdsList = {2}\nSetInitialAdIndex()\n"), std::string::npos);
  // The last-shown time is expected at minus the delay: Addelay 45 gives -45.
  EXPECT_NE(r.out.find("AdDelay = 45\nLastAdShownTime = -45\n"), std::string::npos);
  // Positions count from 0, so the 4 in "1_0_0_4" is AdInPages[3]. The closing line right after it
  // shows that it is the last value listed.
  EXPECT_NE(r.out.find("AdInPages[3] = 4\nthe whole document applies"), std::string::npos);
}

TEST_F(ConfigCheck, ADocumentThatStopsEarlySaysWhereAndWhyAndExitsOne) {
  // The package's element lacks exitLink while "common" has it, so the test also shows that a
  // missing attribute is not filled in from "common".
  const std::string category = Write(
      "Driving.xml",
      R"(<games><com.team.game mimg="" linkto="a" MgLink="b" /><common mimg="" linkto="c" MgLink="d" exitLink="e" /></games>)");
  const auto r = RunDravolin({"config", "check", category, "--package", "com.team.game"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.out.find("element \"com.team.game\" (the package's own)\n"), std::string::npos)
      << r.out;
  // The values read before the stop are still listed, with MgLink directly ahead of the message.
  EXPECT_NE(r.out.find("MgLink = \"b\"\nreading stops at \"exitLink\" of element "
                       "\"com.team.game\": the attribute is missing"),
            std::string::npos)
      << r.out;
  // Another package reads the "common" element, which is whole.
  const auto other = RunDravolin({"config", "check", category, "--package", "com.other"});
  EXPECT_EQ(other.exitCode, 0) << other.out;
  EXPECT_NE(other.out.find("ExitLink = \"e\""), std::string::npos);
}

TEST_F(ConfigCheck, ADocumentThatDoesNotParseOrIsNeitherKindExitsTwo) {
  // Exit code 2 means that no document could be read as either kind, as opposed to 1 for one that
  // stops partway. The markup here breaks off inside a tag.
  const auto broken = RunDravolin({"config", "check", Write("broken.xml", "<GameData><Coins")});
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.out.find("does not parse: "), std::string::npos) << broken.out;
  const auto html = RunDravolin({"config", "check", Write("page.xml", "<html><body/></html>")});
  EXPECT_EQ(html.exitCode, 2);
  EXPECT_NE(html.out.find("\"html\" is neither"), std::string::npos) << html.out;
  // Told it is a common document, a page is read as one and stops at once.
  const auto told =
      RunDravolin({"config", "check", "--common", Write("page2.xml", "<html><body/></html>")});
  // The same page gave 2 without --common; naming the kind skips the check of the root element and
  // turns the result into an early stop.
  EXPECT_EQ(told.exitCode, 1) << told.out;
  // This file is never written, so a path that cannot be opened shares exit code 2.
  EXPECT_EQ(RunDravolin({"config", "check", (dir.path() / "absent.xml").string()}).exitCode, 2);
}

// The documents the fuzzers start from, each with the outcome it is there for.
TEST(ConfigCheckFixtures, EachSeedDocumentGivesItsOutcome) {
  const struct {
    const char* file;
    int exitCode;
  } cases[] = {{"common/whole.xml", 0},
               {"common/bad_addelay.xml", 1},
               {"common/seven_pages.xml", 1},
               {"category/package_and_common.xml", 0},
               {"category/common_only.xml", 0}};
  for (const auto& c : cases) {
    // Neither --common nor --package is passed, so the expected codes hold for the program's
    // defaults.
    const auto r =
        RunDravolin({"config", "check", std::string(DRAVOLIN_FIXTURES) + "/config/" + c.file});
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the file name in the
    // message tells which document failed.
    EXPECT_EQ(r.exitCode, c.exitCode) << c.file << "\n" << r.out;
  }
}

}  // namespace
