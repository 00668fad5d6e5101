// Page reports: which pages get an interstitial after which delay, and the level-complete
// page's prompts, rating before sharing.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/type_info.h"
#include "monetisation_fixture.h"

namespace monetisation_test {
namespace {

// The rotation list is filled before SetInitialAdIndex, which works out the starting position from
// it. Its only non-zero entry is 2, the code whose show the fixture's Interstitials looks for. The
// pages are registered here so that each prompt is recorded instead of lost.
struct RunActionsTest : FrameworkTest {
  RunActionsTest() {
    Launch();
    AdManager::RegisterEngagementPages(&pages);
    ads->RotationAdsList = {0, 2, 0};
    ads->SetInitialAdIndex();
    ClearLog();
  }
  // Whether an interstitial was shown within `seconds`, and when.
  bool ShownWithin(double seconds, double* at = nullptr) {
    // A show is noticed by a change in LastAdShownTime, so the caller sets a time far in the past
    // first. The exact float comparison holds because an untouched field keeps the very same
    // value.
    const float before = ads->LastAdShownTime;
    for (double t = 0.0; t < seconds; t += kFrame) {
      Step(kFrame);
      if (ads->LastAdShownTime != before) {
        // Gives the time the ad manager recorded, which is on the same clock as Now(), and not the
        // time counted in this loop.
        if (at) *at = ads->LastAdShownTime;
        return true;
      }
    }
    return false;
  }
  RecordingPages pages;
};

TEST_F(RunActionsTest, EachPageShowsOrLoadsAnInterstitialOnlyWhenItsSlotIsOn) {
  struct Case {
    PageType page;
    std::array<int, 6> slots;
    bool shows;
    bool requests;
  };
  // A slot is on when it holds its own position counted from 1. Level selection reads the second
  // slot, Upgrade the third, LC the fourth, PreLF the fifth and LF the sixth, and each of them
  // shows. Menu and InGame only load ahead for pages that may follow: Menu for slots two and
  // three, InGame for four to six. Menu with {1, 0, 0, 4, 5, 6} therefore requests nothing.
  const Case cases[] = {
      {PageType::Menu, {1, 2, 0, 0, 0, 0}, false, true},
      {PageType::Menu, {1, 0, 3, 0, 0, 0}, false, true},
      {PageType::Menu, {1, 0, 0, 4, 5, 6}, false, false},
      {PageType::LvlSelection, {0, 2, 0, 0, 0, 0}, true, false},
      {PageType::LvlSelection, {0, 0, 3, 0, 0, 0}, false, false},
      {PageType::Upgrade, {0, 0, 3, 0, 0, 0}, true, false},
      {PageType::InGame, {0, 0, 0, 4, 0, 0}, false, true},
      {PageType::InGame, {0, 0, 0, 0, 5, 0}, false, true},
      {PageType::InGame, {0, 0, 0, 0, 0, 6}, false, true},
      {PageType::LC, {0, 0, 0, 4, 0, 0}, true, false},
      {PageType::LF, {0, 0, 0, 0, 0, 6}, true, false},
      {PageType::LF, {0, 0, 0, 4, 5, 0}, false, false},
      {PageType::PreLF, {0, 0, 0, 0, 5, 0}, true, false},
      // A slot is on only with its own position: 1 in the level-complete slot is off.
      {PageType::LC, {0, 0, 0, 1, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(monetisation::Name(c.page) + " " + testing::PrintToString(c.slots));
    ads->AdInPages = c.slots;
    ads->LastAdShownTime = -1000.0f;  // the interval allows a show
    ClearLog();
    ads->RunActions(c.page, 3, 0);
    EXPECT_EQ(ShownWithin(1.0), c.shows);
    // Requests are checked as well as shows, because Menu and InGame load an interstitial without
    // showing it.
    EXPECT_EQ(InterstitialRequests(), c.requests ? 1 : 0);
    EXPECT_EQ(CountLogged("----- RunActions pageType=" + monetisation::Name(c.page)), 1);
  }
}

TEST_F(RunActionsTest, NoSlotOnMeansNoPageReportRequestsOrShows) {
  ads->AdInPages = {0, 0, 0, 0, 0, 0};
  ads->LastAdShownTime = -1000.0f;
  // Runs through all seven page kinds, 0 to 6, in a single frame, so the wait below covers every
  // delayed show at once.
  for (int page = 0; page <= 6; ++page) ads->RunActions(static_cast<PageType>(page), 3, 5);
  EXPECT_FALSE(ShownWithin(2.0));
  EXPECT_EQ(InterstitialRequests(), 0);
}

TEST_F(RunActionsTest, EachPageWaitsItsOwnDelay) {
  struct Case {
    PageType page;
    // A pointer to member, so each row can name the delay field its page should obey. Level
    // selection and Upgrade share one.
    float AdManager::*delay;
  };
  const Case cases[] = {{PageType::LvlSelection, &AdManager::LsAdDelay},
                        {PageType::Upgrade, &AdManager::LsAdDelay},
                        {PageType::LC, &AdManager::LcAdDelay},
                        {PageType::LF, &AdManager::LfAdDelay},
                        {PageType::PreLF, &AdManager::PreLfAdDelay}};
  ads->AdInPages = {1, 2, 3, 4, 5, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(monetisation::Name(c.page));
    // All delays are set to 0.5 s and then only the expected one to 2 s. A page that read the
    // wrong field would show at about 0.5 s and fail the comparison below.
    ads->LsAdDelay = ads->LcAdDelay = ads->LfAdDelay = ads->PreLfAdDelay = 0.5f;
    ads->*c.delay = 2.0f;
    ads->LastAdShownTime = -1000.0f;
    const double reported = Now();
    ads->RunActions(c.page, 3, 0);
    double at = 0.0;
    ASSERT_TRUE(ShownWithin(3.0, &at));
    // Time moves in steps of 0.05 s, so a show can land a frame late; 0.08 allows one frame but
    // not two.
    EXPECT_NEAR(at - reported, 2.0, 0.08);
  }
}

TEST_F(RunActionsTest, LevelCompleteSchedulesThePromptAfterASecondAndTheAdAfterItsDelay) {
  ads->AdInPages = {1, 0, 0, 4, 0, 6};
  ads->LcAdDelay = 2.0f;
  // Level 3 is in the rating list, so this one report sets off two timers: the prompt at 1 s and
  // the interstitial at 2 s. The steps look at 0.9 s, 1.1 s and 2.1 s, on either side of both.
  ads->RatingPopInLevels = {3};
  ads->LastAdShownTime = -1000.0f;
  ads->RunActions(PageType::LC, 3, 0);
  Step(0.9);
  EXPECT_TRUE(pages.opened.empty());
  Step(0.2);
  EXPECT_EQ(pages.opened, (std::vector<std::string>{"rate"}));
  // At 1.1 s the prompt is open but the ad is not yet shown, which proves that the two waits are
  // separate.
  EXPECT_EQ(ads->LastAdShownTime, -1000.0f);
  Step(1.0);
  EXPECT_NE(ads->LastAdShownTime, -1000.0f);
}

TEST_F(RunActionsTest, RatingComesBeforeSharingAndNeitherWithoutTheNetwork) {
  struct Case {
    const char* rated;
    const char* shared;
    const char* network;
    std::vector<std::string> opened;
  };
  // Every row asks for level 5, which is in both lists. Rating is offered until it is done, then
  // sharing, then nothing. A null means that the key is absent, which counts as not done, just
  // like "false". Offline, neither prompt appears even though both are still open.
  const Case cases[] = {
      {nullptr, nullptr, "online", {"rate"}}, {"true", nullptr, "online", {"share"}},
      {"true", "true", "online", {}},         {"false", "false", "online", {"rate"}},
      {"no", nullptr, "online", {"share"}},  // only "false" means not yet rated
      {nullptr, nullptr, "offline", {}},
  };
  ads->RatingPopInLevels = {2, 5};
  ads->SharingPopInLevels = {5, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rated ? c.rated : "-") + " " + (c.shared ? c.shared : "-") + " " +
                 c.network);
    // Both keys are deleted first, since a null in the table must mean a missing key and not the
    // value left by the row before.
    Store().DeleteKey("IsRated");
    Store().DeleteKey("IsFBShared");
    if (c.rated) Store().SetString("IsRated", c.rated);
    if (c.shared) Store().SetString("IsFBShared", c.shared);
    SetReachability(c.network);
    pages.opened.clear();
    // The return value says at once whether a prompt is coming; the page itself opens about a
    // second later, hence the wait before the list is compared.
    EXPECT_EQ(ads->CheckAndDisplayPopUp(5), !c.opened.empty());
    Step(1.1);
    EXPECT_EQ(pages.opened, c.opened);
  }
  SetReachability("online");
  pages.opened.clear();
  EXPECT_FALSE(ads->CheckAndDisplayPopUp(4));  // in neither list
  // The last row left both keys absent, so the game is still unrated here. Sharing opens all the
  // same, because level 7 is not in the rating list.
  EXPECT_TRUE(ads->CheckAndDisplayPopUp(7));   // sharing only: rating is not asked here
  Step(1.1);
  EXPECT_EQ(pages.opened, (std::vector<std::string>{"share"}));
}

TEST_F(RunActionsTest, APageKindOutsideTheSevenOnlyLogs) {
  ads->AdInPages = {1, 2, 3, 4, 5, 6};
  ads->LastAdShownTime = -1000.0f;
  // Level 1 would bring the rating prompt on a level-complete report, and every ad slot is on, so
  // the silence below comes from the page kind alone.
  ads->RatingPopInLevels = {1};
  ads->RunActions(static_cast<PageType>(9), 1, 100);
  EXPECT_FALSE(ShownWithin(2.0));
  EXPECT_TRUE(pages.opened.empty());
  EXPECT_EQ(InterstitialRequests(), 0);
  // A value without a name is logged as its number.
  EXPECT_EQ(CountLogged("----- RunActions pageType=9"), 1);
}

TEST_F(RunActionsTest, TheDriverNamesPageKindsAndRewardKindsByName) {
  ads->AdInPages = {0, 0, 0, 4, 0, 0};
  ads->LastAdShownTime = -1000.0f;
  std::string error;
  engine::Value result;
  const std::vector<engine::Value> byName{"LC", 1, 0};
  // Calls by operation name with loosely typed values, as a driver would; the page kind may be
  // given by name or by number.
  ASSERT_TRUE(engine::CallOp(ads, "RunActions", byName, &result, &error)) << error;
  EXPECT_TRUE(ShownWithin(0.5));
  const std::vector<engine::Value> byNumber{3, 1, 0};  // InGame
  ASSERT_TRUE(engine::CallOp(ads, "RunActions", byNumber, &result, &error)) << error;
  EXPECT_EQ(CountLogged("----- RunActions pageType=InGame"), 1);
  const std::vector<engine::Value> unknown{"Lobby", 1, 0};
  // An unknown name makes the call fail instead of falling back to some page, and the message
  // lists the accepted names with their numbers.
  EXPECT_FALSE(engine::CallOp(ads, "RunActions", unknown, &result, &error));
  EXPECT_NE(error.find("one of Menu (0), LvlSelection (1)"), std::string::npos) << error;
}

TEST_F(RunActionsTest, TheCategoryPicksItsConfigurationAddressAndNoneOutsideTheEight) {
  // The expected addresses are built from the default settings, so a changed host does not break
  // the test; only the paths are fixed here.
  const std::string host = platform::Settings::Defaults().GetString("config.category_host");
  EXPECT_EQ(AdManager::CategoryUrl(AdManager::GameCategory::Racing),
            host + "/pelundra/categoryxmls/Racing.xml");
  // The file name does not always follow the category's name: Other uses the Innovative file.
  EXPECT_EQ(AdManager::CategoryUrl(AdManager::GameCategory::Other),
            host + "/pelundra/categoryxmls/Innovative.xml");
  EXPECT_EQ(ads->AllCommonUrl, platform::Settings::Defaults().GetString("config.common_host") +
                                   "/ads2018/allcomman.xml");
  // The eight categories run from 0 to 7, so 8 and -1 are the nearest values outside on each side.
  // Both give an empty address.
  EXPECT_EQ(AdManager::CategoryUrl(static_cast<AdManager::GameCategory>(8)), "");
  EXPECT_EQ(AdManager::CategoryUrl(static_cast<AdManager::GameCategory>(-1)), "");
}

}  // namespace
}  // namespace monetisation_test
