// What the ad manager hands on: games services, the web-view bridge and its page links, and
// the pages above it that register themselves.
#include <string>
#include <vector>

#include "monetisation_fixture.h"
#include "platform/android/web_view_plugin.h"
#include "platform/outside/outside_calls.h"

namespace monetisation_test {
namespace {

// The record of open web pages is shared by the whole process, so it is emptied before the scene
// starts and again at the end; a page left open by one test would otherwise count in the next.
// ClearLog comes after Launch so that the counts below hold only what each test caused.
struct Forwarding : FrameworkTest {
  Forwarding() {
    platform::android::CurrentWebViews().Reset();
    Launch();
    ClearLog();
  }
  ~Forwarding() override { platform::android::CurrentWebViews().Reset(); }
  services::PlayServicesController& Games() { return *services::PlayServicesController::instance; }
};

TEST_F(Forwarding, GamesServicesHearTheLeaderboardAchievementsAndLevelCompleteCalls) {
  ads->ShowLeaderBoards();
  ads->ShowAchievements();
  // The fixture's level table is {5, 10, 15, 20}, so level 10 sits at index 1 and the log names
  // slot 1.
  ads->UnlockAchievements(10);
  EXPECT_EQ(CountLogged("ShowLeaderBoards called"), 1);
  EXPECT_EQ(CountLogged("ShowAchievements called"), 1);
  EXPECT_EQ(CountLogged("Check_UnlockAchievement: achievement slot 1"), 1);

  // The level-complete report checks the level's achievement whatever the score.
  ClearLog();
  // Level 5 is index 0 of the same table. The score passed is 0, which shows that the check does
  // not depend on it.
  ads->RunActions(PageType::LC, 5, 0);
  EXPECT_EQ(CountLogged("Check_UnlockAchievement: achievement slot 0"), 1);
}

TEST_F(Forwarding, TheMenuReportAsksForTheSignInCheckOncePerRun) {
  EXPECT_FALSE(Games().IsCheckedSignIn);
  ads->RunActions(PageType::Menu, 1, 0);
  EXPECT_TRUE(Games().IsCheckedSignIn);
  // The second report finds IsCheckedSignIn already set, so the log still holds a single sign-in
  // line.
  ads->RunActions(PageType::Menu, 1, 0);
  EXPECT_EQ(CountLogged("SignIn: no games service on this device to sign in to"), 1);
}

TEST_F(Forwarding, MoreGamesOpensTheConfiguredPageAndToastsReachTheScreen) {
  ads->MgLink = "https://games.example.invalid/list";
  ads->ShowMoreGames();
  const auto& open = platform::android::CurrentWebViews().open();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].kind, platform::android::WebViewPage::Kind::MoreGames);
  EXPECT_EQ(open[0].link, "https://games.example.invalid/list");
  EXPECT_EQ(services::WebViewController::MgLink(), ads->MgLink);
  ads->ExitLink = "https://games.example.invalid/exit";
  // The bridge gives the link assigned to the ad manager just before, although the scene was built
  // and started earlier.
  EXPECT_EQ(services::WebViewController::ExitLink(), ads->ExitLink);

  std::uint64_t since = 0;
  // Starting from the largest possible number is a way to read where the outside record ends now.
  // Only calls made after this point are looked at, so toasts from the launch cannot enter the
  // comparison.
  platform::OutsideCallsSince(~std::uint64_t{0}, &since);
  ads->ShowToast("hello rider");
  std::vector<std::string> toasts;
  for (const platform::OutsideCall& call : platform::OutsideCallsSince(since, nullptr)) {
    if (call.to == "toast") toasts.push_back(call.args.at(0).get<std::string>());
  }
  EXPECT_EQ(toasts, std::vector<std::string>{"hello rider"});
}

TEST_F(Forwarding, TheFollowBarOpensThroughTheRegisteredPagesAndOnlyLogsWithoutThem) {
  ads->ShowSocialBtns();
  // With no pages registered the call must do no more than log, so this check has to come before
  // RegisterEngagementPages.
  EXPECT_EQ(CountLogged("AdManager.ShowSocialBtns: no follow buttons"), 1);
  RecordingPages pages;
  AdManager::RegisterEngagementPages(&pages);
  ads->ShowSocialBtns();
  ads->HideSocialBtns();
  ads->ShowRatePopUp();
  ads->ShowSharePopUp();
  // The list is compared whole, so a missing call, an extra one or a changed order fails.
  EXPECT_EQ(pages.opened, (std::vector<std::string>{"social on", "social off", "rate", "share"}));
}

}  // namespace
}  // namespace monetisation_test
