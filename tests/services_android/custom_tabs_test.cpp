// Browser tabs over the game: the address reaches the ordinary URL opening through the custom
// tab, or directly when the tab cannot be opened.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "android_bridge_fixture.h"
#include "engine/ui/button.h"
#include "platform/outside/outside_calls.h"
#include "services/android_bridge/custom_tabs.h"
#include "services/android_bridge/gamezop.h"

namespace {

using android_bridge_test::AndroidBridge;
using services::CustomTabs;

// The game set-up is the first base, so the scene is already running when the test part is
// constructed, and the reverse holds on the way out.
struct Tabs : AndroidBridge, ::testing::Test {};

// Starts from the normal class and replaces one method, so the tab is still built and the failure
// comes at the last step, the launch.
platform::android::JavaClassDef TabThatCannotLaunch() {
  platform::android::JavaClassDef def = platform::android::CustomTabsIntentClass();
  // The return type has to be written out: a body that just throws would be deduced as returning
  // void.
  def.methods["launchUrl"] = [](platform::android::JavaInstance&,
                                platform::android::JavaArgs) -> platform::android::JavaValue {
    throw platform::android::JavaException(
        "android.content.ActivityNotFoundException: No Activity found to handle Intent");
  };
  return def;
}

TEST_F(Tabs, AnAddressOpensInTheTab) {
  CustomTabs::LaunchURL("https://portal.example.invalid/game");
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://portal.example.invalid/game"});
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Launched URL"));
}

// The two cases fail at opposite ends, at the launch and at the creation of the builder, and both
// must reach the same fallback. Comparing the whole list also proves that the address was opened
// once, not by the tab and the fallback both.
TEST_F(Tabs, WhenAStepFailsTheErrorIsLoggedAndTheAddressOpensTheOrdinaryWay) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    std::string error;
  };
  const Case cases[] = {
      {"no browser takes the tab",
       [] { platform::android::JavaClasses::Register(TabThatCannotLaunch()); },
       "android.content.ActivityNotFoundException: No Activity found to handle Intent"},
      {"no custom-tabs library",
       [] {
         platform::android::JavaClasses::Unregister(platform::android::kCustomTabsBuilderClass);
       },
       "java.lang.ClassNotFoundException: androidx.browser.customtabs.CustomTabsIntent$Builder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new launcher has an empty record; without it the second case would find two addresses. The
    // log mark moves for the same reason, so that a case is judged by its own lines.
    platform::android::SetUrlLauncher(nullptr);
    engine::LogLinesSince(0, &since);
    c.breakIt();
    CustomTabs::LaunchURL("https://portal.example.invalid/game");
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://portal.example.invalid/game"});
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.error));
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "Launched URL"));
    // Both classes are registered again although a case breaks just one of them, so the next case
    // starts from a working tab and fails for its own reason.
    platform::android::JavaClasses::Register(platform::android::CustomTabsBuilderClass());
    platform::android::JavaClasses::Register(platform::android::CustomTabsIntentClass());
  }
}

// Without an argument the address comes from the settings, and there is no fallback: when the
// launch fails, nothing is opened, unlike the call that is given an address.
TEST_F(Tabs, ThePortalTabIsBuiltFromTheSettingsAndAFailureOnlyLogs) {
  CustomTabs::LaunchURL();
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://portal.example.invalid?id=PLACEHOLD"});

  // Empties the record of the first, successful call, so the check below speaks for the failed one
  // alone. The fixture's destructor puts the replaced class back.
  platform::android::SetUrlLauncher(nullptr);
  platform::android::JavaClasses::Register(TabThatCannotLaunch());
  CustomTabs::LaunchURL();
  EXPECT_TRUE(Opened().empty());
}

// In the value "a b&c=d" the space becomes %20, & becomes %26 and = becomes %3D. Left as they are,
// the & would end the value and start a second parameter. No path is set, so the ? follows the
// host directly.
TEST_F(Tabs, TheQueryOfABuiltAddressIsEncoded) {
  platform::android::AndroidJavaObject builder(platform::android::kUriBuilderClass);
  // The objects returned by these calls are dropped: the calls change the builder itself, which
  // the build below then reads.
  builder.Call<platform::android::AndroidJavaObject>("scheme", "https");
  builder.Call<platform::android::AndroidJavaObject>("authority", "portal.example.invalid");
  builder.Call<platform::android::AndroidJavaObject>("appendQueryParameter", "id", "a b&c=d");
  EXPECT_EQ(
      builder.Call<platform::android::AndroidJavaObject>("build").Call<std::string>("toString"),
      "https://portal.example.invalid?id=a%20b%26c%3Dd");
}

TEST_F(Tabs, TheGamesPortalButtonOpensTheAddressOfItsBinding) {
  auto* button = engine::GameObject::Create("Portal")->AddComponent<engine::Button>();
  auto* portal = button->gameObject()->AddComponent<services::Gamezop>();
  // The binding names the operation as text and stores its argument, so a wrong name shows up here
  // and not at compile time. The click then passes the stored address on.
  ASSERT_TRUE(
      button->BindOnClick(portal, "Adsgamezopbtn", {engine::Value("https://p.example.invalid/x")}));
  button->Click();
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://p.example.invalid/x"});
  EXPECT_EQ(CustomTabs::getSDKInt(), platform::android::kDesktopSdkInt);
}

}  // namespace

namespace {

// The whole sequence is compared, so an extra, missing or reordered call fails the test. Object
// arguments are recorded by class name alone, which is why the address itself can be checked just
// in the parse step and in the final URL opening.
TEST_F(Tabs, EveryStepOfATabIsHandedOutInOrderAndEndsInTheUrlOpening) {
  // This position counts outside calls and hides the fixture's member of the same name, which
  // counts log lines; the two must not be mixed.
  std::uint64_t since = 0;
  platform::OutsideCallsSince(0, &since);
  CustomTabs::LaunchURL("https://portal.example.invalid/game");
  const engine::Value activity{{"object", "android.app.Activity"}};
  const engine::Value uri{{"object", "android.net.Uri"}};
  const std::vector<std::tuple<std::string, std::string, engine::Value>> expected = {
      {"androidx.browser.customtabs.CustomTabsIntent$Builder", "<init>", engine::Value::array()},
      {"androidx.browser.customtabs.CustomTabsIntent$Builder", "build", engine::Value::array()},
      {"android.content.Intent", "setPackage", engine::Value::array({"com.android.chrome"})},
      {"android.net.Uri", "parse", engine::Value::array({"https://portal.example.invalid/game"})},
      {"androidx.browser.customtabs.CustomTabsIntent", "launchUrl",
       engine::Value::array({activity, uri})},
      {"url", "OpenURL", engine::Value::array({"https://portal.example.invalid/game"})},
  };
  std::vector<std::tuple<std::string, std::string, engine::Value>> seen;
  for (const platform::OutsideCall& c : platform::OutsideCallsSince(since, nullptr))
    seen.emplace_back(c.to, c.what, c.args);
  EXPECT_EQ(seen, expected) << "the game's own player class is not among them";
}

}  // namespace
