// The sharing popup: the late close button, the share through the web view, the reward, and
// the flag that stops the prompt.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/android/web_view_plugin.h"
#include "platform/outside/outside_calls.h"
#include "prompt_fixture.h"

namespace engagement_test {
namespace {

using SharePageTest = PromptTest;

TEST_F(SharePageTest, TheCloseButtonHasNoSizeForTwoAndAHalfSecondsThenGrowsBack) {
  ads->ShareDesc = "";
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    share->Open();
    EXPECT_TRUE(share->gameObject()->activeSelf());
    EXPECT_EQ(share->Desc->text, "from the scene");
    EXPECT_EQ(share->CloseBtn->transform().localScale(), engine::Vec3(0.0f, 0.0f, 1.0f));
    Step(2.4);
    EXPECT_EQ(share->CloseBtn->transform().localScale(), engine::Vec3(0.0f, 0.0f, 1.0f));
    if (showing == 0) {
      share->Close();  // closed before the button grew: the next showing must still grow it
      continue;
    }
    Step(0.7);
    EXPECT_EQ(share->CloseBtn->transform().localScale(), engine::Vec3(1.0f));
  }
  ads->ShareDesc = "Tell a friend";
  share->Open();
  EXPECT_EQ(share->Desc->text, "Tell a friend");
}

TEST_F(SharePageTest, ShareHandsTheLinkToThePluginMarksTheGameAndPaysTwoSecondsLater) {
  struct Case {
    int coins;
    int paid;
  };
  ads->SharingPopInLevels = {4};
  for (const Case c : {Case{30, 30}, Case{0, 0}, Case{-5, 0}}) {
    SCOPED_TRACE(c.coins);
    Store().SetInt("totalMoney", 0);
    Store().SetString("IsFBShared", "false");
    Popup()->Close();
    ads->ShareCoins = c.coins;
    std::uint64_t since = 0;
    platform::OutsideCallsSince(~std::uint64_t{0}, &since);
    share->Open();
    share->ShareClick();
    std::vector<std::string> plugin;
    for (const platform::OutsideCall& call : platform::OutsideCallsSince(since, nullptr))
      if (call.to == platform::android::kWebViewPluginClass) plugin.push_back(call.what);
    EXPECT_EQ(plugin, std::vector<std::string>{"FBShare"});
    EXPECT_EQ(Store().GetString("IsFBShared"), "true");
    EXPECT_FALSE(share->gameObject()->activeSelf());
    EXPECT_FALSE(ads->CheckAndDisplayPopUp(4));  // never offered again
    Step(1.9);
    EXPECT_EQ(Coins(), 0);
    Step(0.2);
    EXPECT_EQ(Coins(), c.paid);  // once: the share itself pays nothing
    EXPECT_EQ(PopupShown(), c.paid > 0);
    if (c.paid > 0) {
      EXPECT_EQ(Popup()->Desc->text, "Thank you for Sharing!");
    }
  }
}

}  // namespace
}  // namespace engagement_test
