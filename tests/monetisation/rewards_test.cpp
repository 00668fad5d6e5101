// Coin rewards: what each kind pays and says, rewarded videos shown through the bridge and
// reported once, and the popup's watch-again bonus.
#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "monetisation_fixture.h"
#include "platform/outside/outside_calls.h"

namespace monetisation_test {
namespace {

using platform::AdFormat;
using platform::ScriptedAdSdk;

// The extra half second must follow Launch, because the ad bridge exists only once the scene is
// built. Tests can then show a video at once instead of first waiting for a load.
struct RewardsTest : FrameworkTest {
  RewardsTest() {
    Launch();
    Step(0.5);  // the SDK initialises and loads its first rewarded video
  }
  // The toasts shown since the outside record's number `since`, in order.
  static std::vector<std::string> Toasts(std::uint64_t since) {
    std::vector<std::string> texts;
    for (const platform::OutsideCall& call : platform::OutsideCallsSince(since, nullptr)) {
      // Other outside calls share the same record, so they are filtered by destination; a toast
      // carries its text as the first argument.
      if (call.to == "toast") texts.push_back(call.args.at(0).get<std::string>());
    }
    return texts;
  }
  monetisation::CallbacksController& Payer() {
    return *monetisation::CallbacksController::instance;
  }
};

TEST_F(RewardsTest, EachRewardKindPaysAndOnlyTheOthersShowThePopupWithTheirLine) {
  struct Case {
    int coins;
    DescType desc;
    RewardType type;
    bool popup;
    const char* line;  // the thank-you line afterwards
  };
  // The rows depend on their order, because the thank-you line carries over from one to the next.
  // The 20-coin row opens the popup but still expects the Sharing line of the 30-coin row before
  // it, and the last row expects the empty line left by the 5-coin row. Moving a row means working
  // out the lines after it again.
  const Case cases[] = {
      {50, DescType::Rating, RewardType::Coins, true, "Thank you for Rating!"},
      // Paid silently: the line stays as the last popup left it.
      {100, DescType::WelcomeGift, RewardType::WelcomeGift, false, "Thank you for Rating!"},
      {70, DescType::WatchVideo, RewardType::WatchVideoAgain, false, "Thank you for Rating!"},
      {30, DescType::Sharing, RewardType::Coins, true, "Thank you for Sharing!"},
      // Kind 0 leaves the line as the last popup set it.
      {20, DescType::WelcomeGift, RewardType::Coins, true, "Thank you for Sharing!"},
      {15, DescType::WatchVideo, RewardType::DoubleCoins, true, "Thank you for Watching!"},
      {10, DescType::Notification, RewardType::Resume, true, ""},
      {12, DescType::Sharing, RewardType::Coins, true, "Thank you for Sharing!"},
      {5, DescType::Other, RewardType::Coins, true, ""},
      {8, static_cast<DescType>(9), RewardType::Coins, true, ""},  // outside the six: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // Closed before each payment, so that PopupShown speaks for this row and not for an earlier
    // one.
    Popup()->Close();
    const int before = Coins();
    Payer().AddCoins(c.coins, c.desc, c.type);
    EXPECT_EQ(Coins(), before + c.coins);
    EXPECT_EQ(PopupShown(), c.popup);
    EXPECT_EQ(Popup()->Desc->text, c.line);
    // The amount text is checked only when the popup opens; the silent kinds promise nothing about
    // it.
    if (c.popup) {
      EXPECT_EQ(Popup()->RewardDesc->text, "Your reward " + std::to_string(c.coins) + " Coins");
    }
  }
}

TEST_F(RewardsTest, ThePopupSlidesInAndItsCloseButtonGrowsInLate) {
  // Moved aside first, so the check below proves that opening sets the whole position: x returns
  // from 40 to 0 and y starts 1000 units up.
  Popup()->PopUp->transform().SetLocalPosition(engine::Vec3(40.0f, 0.0f, 0.0f));
  Payer().AddCoins(50, DescType::Rating, RewardType::Coins);
  EXPECT_EQ(Popup()->PopUp->transform().localPosition(), engine::Vec3(0.0f, 1000.0f, 0.0f));
  Step(0.5);
  EXPECT_EQ(Popup()->PopUp->transform().localPosition(), engine::Vec3(0.0f));
  // Hidden (scale 0) for its 2.5 s delay, then grown back to full size.
  EXPECT_EQ(Popup()->CloseBtn->transform().localScale(), engine::Vec3(0.0f, 0.0f, 1.0f));
  // Now 2.5 s after the payment, right at the end of the delay, and the button is still at scale
  // 0. One second later it has its full size, so the growth itself takes no more than that.
  Step(2.0);
  EXPECT_EQ(Popup()->CloseBtn->transform().localScale(), engine::Vec3(0.0f, 0.0f, 1.0f));
  Step(1.0);
  EXPECT_EQ(Popup()->CloseBtn->transform().localScale(), engine::Vec3(1.0f));
}

TEST_F(RewardsTest, CoinsStopAtTheLargestStoredNumber) {
  // Only 10 coins fit below INT_MAX, so adding 500 would overflow an int. The total stops at the
  // limit, while the popup still names the full 500 and not the 10 that were added.
  Store().SetInt("totalMoney", INT_MAX - 10);
  Payer().AddCoins(500, DescType::WatchVideo, RewardType::Coins);
  EXPECT_EQ(Coins(), INT_MAX);
  EXPECT_EQ(Popup()->RewardDesc->text, "Your reward 500 Coins");
}

TEST_F(RewardsTest, APlainVideoPaysByItsRecordedType) {
  struct Case {
    RewardType type;
    int paid;
    const char* logged;
  };
  // Of these kinds only Coins pays from a plain video; the two that follow are just logged. A null
  // text means that no log line is checked for that row.
  const Case cases[] = {
      {RewardType::Coins, 200, "------ Give coins as reward"},
      {RewardType::DoubleCoins, 0, "----- Give Double coins as reward"},
      {RewardType::Resume, 0, "----- Resume Game play"},
      {RewardType::WelcomeGift, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(monetisation::Name(c.type));
    Popup()->Close();
    // Clearing the log for each row makes the count of one below belong to this show alone.
    ClearLog();
    const int before = Coins();
    ads->ShowRewardVideo(200, c.type);
    Step(0.5);
    EXPECT_EQ(Coins(), before + c.paid);
    EXPECT_EQ(PopupShown(), c.paid > 0);
    if (c.paid > 0) {
      EXPECT_EQ(Popup()->Desc->text, "Thank you for Watching!");
    }
    if (c.logged) {
      EXPECT_EQ(CountLogged(c.logged), 1);
    }
    EXPECT_EQ(ads->VideoRewardCoins, 200);  // kept after use
  }
}

TEST_F(RewardsTest, EveryEndingOfAVideoIsReportedOnceAndTrueOnlyWhenEarned) {
  struct Case {
    const char* name;
    std::optional<ScriptedAdSdk::Ending> ending;  // none: no video loaded
    bool rewarded;
  };
  // The second row is the delicate one: the video closes before its reward arrives, yet the single
  // report must be true. Closing alone therefore cannot be reported as a failure straight away.
  const Case cases[] = {
      {"reward, then closed", ScriptedAdSdk::Ending::RewardThenHidden, true},
      {"closed, then the reward", ScriptedAdSdk::Ending::HiddenThenReward, true},
      {"closed early", ScriptedAdSdk::Ending::HiddenWithoutReward, false},
      {"failed to display", ScriptedAdSdk::Ending::DisplayFailure, false},
      {"none ready", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ending) {
      // The ending is scripted before the show is requested, so the video already loaded plays out
      // in the way this row needs.
      ScriptedAdSdk::Show show;
      show.ending = *c.ending;
      sdk->ScriptShows(AdFormat::Rewarded, {show});
    } else {
      // The failing load is scripted before the spare show below, because using up the ready video
      // is what leads to the next load. That load then finds no fill, and the presenter has
      // nothing to show.
      sdk->ScriptLoads(AdFormat::Rewarded,
                       {ScriptedAdSdk::Load::Fail(platform::AdErrorCode::NoFill)});
      // Use up the loaded video with a show of another caller first.
      services::DovEdozizEvedazo::instance->ShowRewardedAd();
      Step(0.5);
    }
    std::vector<bool> reports;
    ads->ShowRewardVideoWithCallback([&reports](bool rewarded) { reports.push_back(rewarded); });
    Step(1.0);
    // Comparing the whole list checks the number of reports and their value together. Even with no
    // video ready the caller gets one false, so it is not left waiting.
    EXPECT_EQ(reports, std::vector<bool>{c.rewarded});
    EXPECT_FALSE(monetisation::RewardedVideoPresenter::instance->busy());
    Step(70.0);  // past the bridge's load retries: a good video is ready again
  }
}

TEST_F(RewardsTest, ACallbackRunsOnceAndTheNextReportTakesThePlainPath) {
  ads->VideoRewardCoins = 40;
  ads->VideoRewardType = RewardType::Coins;
  int calls = 0;
  // The weights keep the outcomes apart: one earned report gives 1, two give 2, and a report
  // without a reward adds 100. A result of 1 therefore means exactly one call, with true.
  ads->ShowRewardVideoWithCallback([&calls](bool rewarded) { calls += rewarded ? 1 : 100; });
  EXPECT_EQ(ads->VideoRewardCoins, 40);  // a callback leaves the plain reward alone
  Step(1.0);
  EXPECT_EQ(calls, 1);
  // The callback path pays nothing by itself; what the reward is worth is left to the callback.
  EXPECT_EQ(Coins(), 0);
  // The callback was used up by the first report, so this one falls back to the recorded 40 coins
  // of type Coins.
  ads->VideoWatchedSuccessfully(true);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Coins(), 40);
}

TEST_F(RewardsTest, RecordingAVideoMovesTheVideoRotationOnOnlyFromAValidPosition) {
  ads->RotationVideoAdsList = {0, 0, 0, 0, 3};
  ads->SetInitialAdIndex();
  EXPECT_EQ(ads->AdIndexAtVideoRAdsList, 2);
  ads->ShowRewardVideo(10, RewardType::Coins);
  // The position moves when the show is requested, before any frame has run, and goes from 2 to 4,
  // where the list holds its only non-zero entry.
  EXPECT_EQ(ads->AdIndexAtVideoRAdsList, 4);
  Step(1.0);
  ClearLog();
  ads->ShowRewardVideoWithCallback([](bool) {});
  // The logged network is 3, the entry at position 4, so the entry is read before the position
  // moves on. It then returns to 2, where SetInitialAdIndex began, and not to 0.
  EXPECT_EQ(CountLogged("------ Reward video network 3"), 1);
  EXPECT_EQ(ads->AdIndexAtVideoRAdsList, 2);
  Step(1.0);

  // A position of -1 cannot index the list, so the rotation is left as it is, while the reward is
  // still recorded.
  ads->AdIndexAtVideoRAdsList = -1;
  ads->ShowRewardVideo(25, RewardType::Coins);
  EXPECT_EQ(ads->AdIndexAtVideoRAdsList, -1);
  EXPECT_EQ(ads->VideoRewardCoins, 25);
  Step(1.0);
  EXPECT_EQ(Coins(), 10 + 25);  // the video is still shown and paid
}

TEST_F(RewardsTest, WatchingAgainFromThePopupPaysTheBonusWithoutAnotherPopup) {
  // Replaces the fixture's 100, so the sum below is 50 for the rating plus 25 for the video, 75 in
  // all.
  ads->RewardToWatchAnotherVideo = 25;
  Payer().AddCoins(50, DescType::Rating, RewardType::Coins);
  ASSERT_TRUE(PopupShown());
  std::uint64_t since = 0;
  platform::OutsideCallsSince(~std::uint64_t{0}, &since);
  Popup()->WatchVideoClick();
  Step(1.0);
  EXPECT_EQ(Coins(), 75);
  EXPECT_FALSE(PopupShown());
  // One bonus gives two toasts that differ only in the capital letter, and both are expected, in
  // this order.
  EXPECT_EQ(Toasts(since), (std::vector<std::string>{"25 coins added successfully",
                                                     "25 Coins added successfully"}));

  // Closed early: nothing paid, the popup stays.
  Payer().AddCoins(50, DescType::Rating, RewardType::Coins);
  ScriptedAdSdk::Show early;
  early.ending = ScriptedAdSdk::Ending::HiddenWithoutReward;
  sdk->ScriptShows(AdFormat::Rewarded, {early});
  // The mark is read again after the second payment, so the empty check below covers just the
  // video that was closed early.
  platform::OutsideCallsSince(~std::uint64_t{0}, &since);
  Popup()->WatchVideoClick();
  Step(1.0);
  // The earlier 75 plus the new 50; the abandoned video adds nothing.
  EXPECT_EQ(Coins(), 125);
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(Toasts(since).empty());
}

TEST_F(RewardsTest, ADelayedRewardIsPaidAfterItsWaitInGameTime) {
  ads->StartAddCoinsWithDelay(2.0f, 60, DescType::Rating);
  // The delay is 2 s. At 1.9 s nothing may be paid, and 0.2 s more carries game time past it to
  // 2.1 s.
  Step(1.9);
  EXPECT_EQ(Coins(), 0);
  Step(0.2);
  EXPECT_EQ(Coins(), 60);
  EXPECT_EQ(Popup()->Desc->text, "Thank you for Rating!");
}

}  // namespace
}  // namespace monetisation_test
