// The follow and share actions: the page opened, the flag stored, and the reward paid 2 s
// later whether or not the player follows.
#include <string>

#include "monetisation_fixture.h"
#include "platform/android/android_java.h"
#include "platform/android/url_opening.h"
#include "platform/android/web_view_plugin.h"
#include "platform/outside/outside_calls.h"

namespace monetisation_test {
namespace {

struct SocialActions : FrameworkTest {
  // Opened casts the current launcher to the recording one without a check, so the constructor
  // resets the launcher to null first. The destructor resets it again, so pages recorded here do
  // not carry over into later tests.
  SocialActions() {
    Launch();
    platform::android::SetUrlLauncher(nullptr);
  }
  ~SocialActions() override { platform::android::SetUrlLauncher(nullptr); }
  const std::vector<std::string>& Opened() {
    return static_cast<platform::android::RecordingUrlLauncher&>(
               platform::android::CurrentUrlLauncher())
        .opened();
  }
};

TEST_F(SocialActions, EachFollowOpensItsPageStoresItsFlagAndPaysLater) {
  // Captureless lambdas convert to plain function pointers, so one table can drive four methods
  // that differ just in name.
  struct Case {
    void (*action)(AdManager&, int);
    const char* urlKey;
    const char* usedKey;
  };
  const Case cases[] = {
      {[](AdManager& a, int coins) { a.YoutubeSubscribe(coins); }, "links.youtube_url",
       "YoutubeUsed"},
      {[](AdManager& a, int coins) { a.TwitterFollow(coins); }, "links.twitter_url", "TwitterUsed"},
      {[](AdManager& a, int coins) { a.FBLike(coins); }, "links.facebook_url", "FacebookUsed"},
      {[](AdManager& a, int coins) { a.InstagramFollow(coins); }, "links.instagram_url",
       "InstagramUsed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usedKey);
    // A popup left from the previous round would satisfy PopupShown below before this round's
    // reward had been paid.
    Popup()->Close();
    const int before = Coins();
    c.action(*ads, 30);
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().back(), platform::Settings::Current().GetString(c.urlKey));
    EXPECT_EQ(Store().GetString(c.usedKey), "true");
    // 1.9 s and then 0.2 s more put the 2 s payment between the two balance checks.
    Step(1.9);
    EXPECT_EQ(Coins(), before);
    Step(0.2);
    EXPECT_EQ(Coins(), before + 30);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(Popup()->Desc->text, "Thank you for Sharing!");
  }
  // An amount of 0 must leave the balance as it was, even well after the delay.
  const int before = Coins();
  ads->TwitterFollow(0);
  Step(3.0);
  EXPECT_EQ(Coins(), before);
}

TEST_F(SocialActions, SharingHandsTheLinkToThePluginAndPaysLater) {
  std::uint64_t since = 0;
  // Starting from the largest position serves just to fill `since` with the current end of the
  // record, so calls made by the launch are not counted below.
  platform::OutsideCallsSince(~std::uint64_t{0}, &since);
  ads->FacebookShare(40);
  ads->ShareIT();
  std::vector<std::pair<std::string, engine::Value>> plugin;
  for (const platform::OutsideCall& call : platform::OutsideCallsSince(since, nullptr)) {
    if (call.to == platform::android::kWebViewPluginClass)
      plugin.emplace_back(call.what, call.args);
  }
  ASSERT_EQ(plugin.size(), 2u);
  EXPECT_EQ(plugin[0].first, "FBShare");
  EXPECT_EQ(plugin[0].second, engine::Value::array({ads->ShareUrl}));
  EXPECT_FALSE(ads->ShareUrl.empty());
  EXPECT_EQ(plugin[1].first, "shareIt");
  EXPECT_EQ(plugin[1].second, engine::Value::array({2}));
  Step(1.9);
  EXPECT_EQ(Coins(), 0);
  Step(0.2);
  EXPECT_EQ(Coins(), 40);  // sharing the game itself pays nothing more
}

TEST_F(SocialActions, AFailedPluginCallReachesTheCallerWithItsHandleReleasedAndPaysNothing) {
  platform::android::JavaClasses::Unregister(platform::android::kWebViewPluginClass);
  // The baseline is taken before the failing calls. An equal count afterwards shows that the
  // exception path released the class handle it had opened.
  const int handles = platform::android::AndroidJavaClass::openHandles();
  EXPECT_THROW(ads->FacebookShare(40), platform::android::JavaException);
  EXPECT_THROW(ads->ShareIT(), platform::android::JavaException);
  EXPECT_EQ(platform::android::AndroidJavaClass::openHandles(), handles);
  Step(3.0);
  EXPECT_EQ(Coins(), 0);
  // The class registry outlives this test, so the plugin goes back for the tests after it. The
  // checks above are EXPECTs, which let the test reach this line even when one fails.
  platform::android::JavaClasses::Register(platform::android::WebViewPluginClass());
}

}  // namespace
}  // namespace monetisation_test
