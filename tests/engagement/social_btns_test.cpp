// The follow panel's rotation over the four networks, its labels and clicks, and the button
// behaviours that forward one click to one ad-manager action.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <climits>

#include "engagement/prompts/social_btn_handlers.h"
#include "engagement/prompts/social_btns_controller.h"
#include "platform/android/web_view_plugin.h"
#include "platform/outside/outside_calls.h"
#include "prompt_fixture.h"

namespace engagement_test {
namespace {

using engagement::SocialBtnsController;

// Builds the panel under an inactive page, with its buttons and labels wired as a scene would do
// it. Tests first prepare the stored state, then activate the page, which enables the panel and so
// makes it open and take one rotation step.
struct SocialPanelTest : PromptTest {
  SocialPanelTest() {
    using engine::GameObject;
    page = GameObject::Create("MenuPage");
    page->SetActive(false);  // the scene's data goes in before the panel first shows
    GameObject* object = GameObject::Create("SocialBtns", &page->transform());
    panel = object->AddComponent<SocialBtnsController>();
    // Pointers to the panel's own reference fields, so the loop below fills them in place. Both
    // arrays follow the order of kNames, which is also the order of the rotation positions: 0
    // Facebook, 1 Youtube, 2 Twitter, 3 Instagram.
    engine::Ref<GameObject>* buttons[] = {&panel->FacebookBtn, &panel->YoutubeBtn,
                                          &panel->TwitterBtn, &panel->InstagramBtn};
    engine::Ref<engine::Text>* labels[] = {&panel->FBCoinsTxt, &panel->YoutubeCoinsTxt,
                                           &panel->TwitterCoinsTxt, &panel->InstagramCoinsTxt};
    for (int i = 0; i < 4; ++i) {
      *buttons[i] = GameObject::Create(kNames[i], &object->transform());
      *labels[i] =
          GameObject::Create("Coins", &(*buttons[i])->transform())->AddComponent<engine::Text>();
    }
    // Four different amounts, so a label or payment that takes another network's reward shows up.
    // Together they make 100.
    panel->FBRewardCoins = 10;
    panel->YoutubeRewardCoins = 20;
    panel->TwitterRewardCoins = 30;
    panel->InstagramRewardCoins = 40;
  }
  static void Follow(int position) {
    Store().SetString(SocialBtnsController::kUsedKeys[position], "true");
  }
  // The one button showing, or "none"; fails the test if more than one shows.
  std::string Shown() const {
    // Reads each button's own active flag, so the answer does not depend on whether the page or
    // panel above it is active. A second visible button records a failure but does not stop the
    // loop, and the later name is returned.
    std::string shown = "none";
    const engine::GameObject* buttons[] = {panel->FacebookBtn, panel->YoutubeBtn, panel->TwitterBtn,
                                           panel->InstagramBtn};
    for (int i = 0; i < 4; ++i) {
      if (!buttons[i]->activeSelf()) continue;
      EXPECT_EQ(shown, "none") << "two buttons show";
      shown = kNames[i];
    }
    return shown;
  }

  static constexpr const char* kNames[] = {"Facebook", "Youtube", "Twitter", "Instagram"};
  engine::GameObject* page = nullptr;
  SocialBtnsController* panel = nullptr;
};

TEST_F(SocialPanelTest, OpeningShowsTheRewardsAndTheNextUnfollowedNetworkInTurn) {
  page->SetActive(true);  // the panel being enabled opens it
  EXPECT_EQ(panel->FBCoinsTxt->text, "10");
  EXPECT_EQ(panel->YoutubeCoinsTxt->text, "20");
  EXPECT_EQ(panel->TwitterCoinsTxt->text, "30");
  EXPECT_EQ(panel->InstagramCoinsTxt->text, "40");
  EXPECT_EQ(Shown(), "Facebook");
  EXPECT_EQ(Store().GetInt("ScocialBtnType"), 1);
  EXPECT_TRUE(panel->IsFoundPossibility);
  // Opening again while already open still moves on by one: the stored 1 is where this search
  // begins, and it leaves 2 behind.
  panel->Open();
  EXPECT_EQ(Shown(), "Youtube");
  EXPECT_EQ(Store().GetInt("ScocialBtnType"), 2);
}

// The stored number is where the search starts, and afterwards it is the shown position plus one.
// With 1 stored and positions 1 and 2 followed, the search passes 1 and 2, shows 3 and stores 4.
// That 4 is not wrapped when stored; the next search treats it as 0.
TEST_F(SocialPanelTest, TheRotationWalksFromTheStoredPositionPastFollowedNetworks) {
  struct Case {
    const char* name;
    int stored;
    std::vector<int> followed;
    const char* shown;
    int lastExamined;
    int storedAfter;
  };
  // Positions outside 0 to 3 start at 0 and are not reduced modulo 4. INT_MAX would give 3 that
  // way, yet Facebook is expected; -1 with Facebook followed goes on to Youtube, the position
  // after 0. The two extremes also require that reaching the range neither overflows nor takes a
  // step per unit.
  const Case cases[] = {
      {"Instagram, then the wrap", 3, {}, "Instagram", 3, 4},
      {"wrapped", 4, {}, "Facebook", 0, 1},
      {"two skipped", 1, {1, 2}, "Instagram", 3, 4},
      {"only Facebook left", 2, {1, 2, 3}, "Facebook", 0, 1},
      {"negative walked up", -3, {}, "Facebook", 0, 1},
      {"negative, Facebook followed", -1, {0}, "Youtube", 1, 2},
      {"far above", 77, {0}, "Youtube", 1, 2},
      {"largest", INT_MAX, {}, "Facebook", 0, 1},
      {"far below", INT_MIN, {}, "Facebook", 0, 1},
  };
  // Activating the page takes a rotation step of its own. It does not disturb the cases, because
  // each one overwrites the stored position and the four flags before searching.
  page->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 4; ++i) Store().SetString(SocialBtnsController::kUsedKeys[i], "false");
    for (int i : c.followed) Follow(i);
    Store().SetInt("ScocialBtnType", c.stored);
    panel->GetBtnDisplay();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(panel->IsFoundPossibility);
    EXPECT_EQ(panel->BtnType, c.lastExamined);
    EXPECT_EQ(Store().GetInt("ScocialBtnType"), c.storedAfter);
  }
}

// The search fails after looking at all four positions, and the stored -3 is left as it was, not
// even brought into range.
TEST_F(SocialPanelTest, WithAllFollowedNoButtonShowsAndThePositionStays) {
  for (int i = 0; i < 4; ++i) Follow(i);
  Store().SetInt("ScocialBtnType", -3);
  page->SetActive(true);
  EXPECT_EQ(Shown(), "none");
  EXPECT_FALSE(panel->IsFoundPossibility);
  EXPECT_EQ(Store().GetInt("ScocialBtnType"), -3);
}

// Only the text "false" marks a network as not followed, so "yes" skips Youtube just as "true"
// would. Twitter's key is never written here, and a missing key counts as not followed.
TEST_F(SocialPanelTest, AnyTextOtherThanFalseCountsAsFollowed) {
  Store().SetString("FacebookUsed", "");
  Store().SetString("YoutubeUsed", "yes");
  page->SetActive(true);
  EXPECT_EQ(Shown(), "Twitter");
}

TEST_F(SocialPanelTest, ClickingTheShownButtonFollowsPaysLaterAndShowsTheNext) {
  page->SetActive(true);
  ASSERT_EQ(Shown(), "Facebook");
  // The flag, the opened page and the move to the next button happen within the click; only the
  // coins wait.
  panel->FacebookBtnClick();
  EXPECT_EQ(Store().GetString("FacebookUsed"), "true");
  ASSERT_FALSE(Opened().empty());
  EXPECT_EQ(Opened().back(), platform::Settings::Current().GetString("links.facebook_url"));
  EXPECT_EQ(Shown(), "Youtube");
  panel->YoutubeBtnClick();
  EXPECT_EQ(Shown(), "Twitter");
  // Both rewards were pending at once, so this also shows that the second click does not cancel or
  // replace the first payment.
  Step(2.1);
  EXPECT_EQ(Coins(), 10 + 20);
  panel->TwitterBtnClick();
  // This click comes before Twitter's reward has been paid. With all four followed no button
  // remains, and the last two rewards bring 30 to 30 + 30 + 40 = 100.
  panel->InstagramBtnClick();
  EXPECT_EQ(Shown(), "none");
  Step(2.1);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(SocialPanelTest, TheAdManagerOpensAndClosesThePanel) {
  page->SetActive(true);
  panel->Close();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Enabling the panel already opens it, so the manager's call must not add a second rotation
  // step: that would show Twitter here.
  ads->ShowSocialBtns();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(Shown(), "Youtube");  // opened twice, one rotation step each
  ads->HideSocialBtns();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// A button carrying one of the single-purpose behaviours; it binds itself when it first runs.
template <class Handler>
engine::Button* ButtonWith(int rewardCoins) {
  engine::GameObject* object = engine::GameObject::Create("Button");
  auto* button = object->AddComponent<engine::Button>();
  auto* handler = object->AddComponent<Handler>();
  // Only handlers that have a RewardCoins field receive the amount. For the others the branch is
  // discarded at compile time and the argument has no effect.
  if constexpr (requires { handler->RewardCoins; }) handler->RewardCoins = rewardCoins;
  return button;
}

// Unlike the panel, these buttons don't disappear after a follow, and the stored flag does not
// block a second reward. Each case makes its own button through a function pointer to the matching
// template instance.
TEST_F(PromptTest, EachFollowButtonOpensItsPageAndPaysOnEveryClick) {
  struct Case {
    const char* urlKey;
    const char* usedKey;
    engine::Button* (*make)(int);
  };
  const Case cases[] = {
      {"links.facebook_url", "FacebookUsed", &ButtonWith<engagement::FBLikeHandler>},
      {"links.instagram_url", "InstagramUsed", &ButtonWith<engagement::InstagramFollowHandler>},
      {"links.twitter_url", "TwitterUsed", &ButtonWith<engagement::TwitterFollowHandler>},
      {"links.youtube_url", "YoutubeUsed", &ButtonWith<engagement::YoutubeSubscribeHandler>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usedKey);
    Store().SetInt("totalMoney", 0);
    engine::Button* button = c.make(15);
    // One frame is needed before clicking, since the handler attaches itself to the button only
    // when it first runs.
    Step(kFrame);
    const std::size_t opened = Opened().size();
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(button->Click());  // stays clickable: opens and pays again
    ASSERT_EQ(Opened().size(), opened + 2);
    EXPECT_EQ(Opened().back(), platform::Settings::Current().GetString(c.urlKey));
    EXPECT_EQ(Store().GetString(c.usedKey), "true");
    Step(2.1);
    // Two clicks at 15 coins each, both still pending when the wait began.
    EXPECT_EQ(Coins(), 30);
  }
}

TEST_F(PromptTest, TheShareAndBoardButtonsReachTheirActions) {
  std::uint64_t since = 0;
  // No call is numbered as high as the largest value, so this returns nothing of use and only sets
  // since to the current position. Reading from there later leaves out calls made by earlier
  // tests.
  platform::OutsideCallsSince(~std::uint64_t{0}, &since);
  engine::Button* shareButton = ButtonWith<engagement::FBShareHandler>(25);
  engine::Button* achievements = ButtonWith<engagement::ShowAchHandler>(0);
  engine::Button* leaderboards = ButtonWith<engagement::ShowLBHandler>(0);
  Step(kFrame);
  // Cleared after the starting frame, so the counts below cover only what the clicks log.
  ClearLog();
  EXPECT_TRUE(shareButton->Click());
  EXPECT_TRUE(achievements->Click());
  EXPECT_TRUE(leaderboards->Click());
  std::vector<std::string> plugin;
  for (const platform::OutsideCall& call : platform::OutsideCallsSince(since, nullptr))
    if (call.to == platform::android::kWebViewPluginClass) plugin.push_back(call.what);
  EXPECT_EQ(plugin, std::vector<std::string>{"FBShare"});
  EXPECT_EQ(CountLogged("ShowAchievements called"), 1);
  EXPECT_EQ(CountLogged("ShowLeaderBoards called"), 1);
  Step(2.1);
  // The 25 coins come from the share button alone; the two board buttons pay nothing.
  EXPECT_EQ(Coins(), 25);
}

}  // namespace
}  // namespace engagement_test
