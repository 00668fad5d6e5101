// The web-view controller against the desktop plugin: the back key's flag table, the plugin's
// call-backs by name, and failed plugin calls reaching the caller.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "android_bridge_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/android/android_java.h"
#include "platform/android/toast.h"
#include "platform/android/web_view_overlay.h"
#include "platform/outside/outside_calls.h"

namespace {

using android_bridge_test::AndroidBridge;
using platform::android::CurrentWebViews;
using platform::android::JavaException;
using Kind = platform::android::WebViewPage::Kind;

struct WebView : AndroidBridge, ::testing::Test {};

// A press looks at the flags in a fixed order: a showing more-games page is hidden first, then a
// showing exit page, and with neither up the exit page is opened. The flags and the plugin's open
// pages are compared after every press, so the two cannot drift apart unnoticed.
TEST_F(WebView, TheBackKeyShowsAndHidesThePluginsPagesByTheFlags) {
  struct After {
    bool showWebView;
    bool showExitView;
    std::vector<Kind> open;
  };
  struct Case {
    const char* what;
    std::function<void(services::WebViewController&)> before;
    std::vector<After> presses;
  };
  const Case cases[] = {
      {"nothing showing",
       [](services::WebViewController&) {},
       {{false, true, {Kind::Exit}}, {false, false, {}}, {false, true, {Kind::Exit}}}},
      {"more games showing",
       [](services::WebViewController& c) { c.ShowMoreGames(); },
       {{false, false, {}}, {false, true, {Kind::Exit}}}},
      {"more games opened over the exit page",
       [](services::WebViewController& c) {
         // Leaves both flags set. The first press then hides the more-games page and keeps
         // showExitView true with the exit page still open; the second press hides that one too,
         // leaving nothing open.
         c.BackPressedAction();
         c.ShowMoreGames();
       },
       {{false, true, {Kind::Exit}}, {false, false, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pages live in the plugin and the flags in the controller, so both are put back. A flag
    // left from the case before would send the first press down the wrong branch.
    CurrentWebViews().Reset();
    controller->showWebView = controller->showExitView = false;
    c.before(*controller);
    // Nothing is reset between presses: each one starts from the state the last one left.
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      SCOPED_TRACE("press " + std::to_string(i + 1));
      controller->BackPressedAction();
      EXPECT_EQ(controller->showWebView, c.presses[i].showWebView);
      EXPECT_EQ(controller->showExitView, c.presses[i].showExitView);
      EXPECT_EQ(OpenPages(), c.presses[i].open);
    }
  }
}

TEST_F(WebView, ThePagesGetTheConfiguredAddressesAndTheGamesPackage) {
  controller->ShowMoreGames();
  // The first press hides the more-games page and the second opens the exit page, so exactly one
  // page is left to compare, with its kind, link and package.
  controller->BackPressedAction();
  controller->BackPressedAction();
  ASSERT_EQ(CurrentWebViews().open().size(), 1u);
  EXPECT_EQ(CurrentWebViews().open()[0],
            (platform::android::WebViewPage{Kind::Exit, links.ExitLink(), "com.dravolin.game"}));
  controller->LoadDummyUrls();
  EXPECT_EQ(CurrentWebViews().preloadedExitLink(), links.ExitLink());
  EXPECT_EQ(CurrentWebViews().preloadedMoreGamesLink(), links.MgLink());
  EXPECT_TRUE(CurrentWebViews().toastObjectSet()) << "set when the controller first ran";
}

// Both pages are up when the plugin closes, so one close has to clear two flags that the
// controller set in separate calls.
TEST_F(WebView, ThePluginClosingItsPagesItselfClearsBothFlags) {
  controller->BackPressedAction();
  controller->ShowMoreGames();
  CurrentWebViews().Close();  // the plugin's own close control
  EXPECT_FALSE(controller->showWebView);
  EXPECT_FALSE(controller->showExitView);
  EXPECT_TRUE(OpenPages().empty());
  // With showExitView still true this press would try to hide a page that is already gone, and no
  // page would open.
  controller->BackPressedAction();
  EXPECT_EQ(OpenPages(), std::vector<Kind>{Kind::Exit})
      << "the next back press shows the exit page";
}

TEST_F(WebView, OpenLinkOpensTheStorePageOfThePackage) {
  // The message names the controller's method as text, and the package goes into the store address
  // unchanged.
  platform::android::SendPluginMessage("OpenLink", "dravolin");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "---------- OpenLink=dravolin"));
  // The store page control of a page hands the package the page was given.
  controller->ShowMoreGames();
  // The package here comes from the page, which got it from the controller when it was opened. The
  // launcher's record keeps the earlier address too, hence two entries in order.
  CurrentWebViews().OpenStorePage();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=dravolin",
                                                "market://details?id=com.dravolin.game"}));
}

// Quitting is a request noted on the engine, so the test can read it and still finish normally.
TEST_F(WebView, ExitAppFromThePluginQuitsTheGame) {
  controller->BackPressedAction();
  EXPECT_FALSE(engine.quitRequested());
  CurrentWebViews().ExitGame();
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(WebView, AToastIsLoggedAndShownAsTheGamesToast) {
  std::uint64_t since = 0;
  platform::OutsideCallsSince(0, &since);
  controller->ShowToastMsg("100 coins added");
  const auto calls = platform::OutsideCallsSince(since, nullptr);
  // Two calls are expected in this order: the controller's call to the plugin, then the toast that
  // the plugin's method raises. The count is asserted first because the entries are read by index.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].to, "com.kestova.webviewhandler.WebViewActivity");
  EXPECT_EQ(calls[0].what, "ShowToastMessage");
  EXPECT_EQ(calls[0].args, engine::Value::array({"100 coins added"}));
  EXPECT_EQ(calls[1].to, "toast");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "----------- callToShowToastMsg"));
  ASSERT_NE(platform::android::Toast::Showing(), nullptr);
  EXPECT_EQ(platform::android::Toast::Showing()->message(), "100 coins added");
}

// Works through failures from mild to complete: one method gone from the plugin, then the whole
// class, then the same failure behind a button.
TEST_F(WebView, AFailedPluginCallReachesTheCallerWithTheFlagsKeptAndTheClassReleased) {
  // The count is taken before the first failure and compared after the last direct one, so a class
  // handle kept open by a call that threw would show as a difference.
  const int handles = platform::android::AndroidJavaClass::openHandles();
  // A plugin build without hideWebView.
  platform::android::JavaClassDef plugin = platform::android::WebViewPluginClass();
  plugin.staticMethods.erase("hideWebView");
  platform::android::JavaClasses::Register(plugin);
  // This press opens the exit page, which needs no hideWebView; the next one has to hide it and
  // throws. The flag is cleared after a successful hide, so it stays true.
  controller->BackPressedAction();
  EXPECT_THROW(controller->BackPressedAction(), JavaException);
  EXPECT_TRUE(controller->showExitView) << "the page was not hidden";

  // No plugin at all: every call fails; ShowMoreGames has set its flag before calling.
  platform::android::JavaClasses::Unregister(platform::android::kWebViewPluginClass);
  // Set by hand so that the next press takes the opening branch. There the flag is set after the
  // call succeeds, so a failure leaves it false, while ShowMoreGames leaves its flag true.
  controller->showExitView = false;
  EXPECT_THROW(controller->BackPressedAction(), JavaException);
  EXPECT_FALSE(controller->showExitView);
  EXPECT_THROW(controller->ShowMoreGames(), JavaException);
  EXPECT_TRUE(controller->showWebView);
  EXPECT_THROW(controller->ShowToastMsg("hi"), JavaException);
  EXPECT_EQ(platform::android::AndroidJavaClass::openHandles(), handles);

  // Called by a button, the error is logged and the game goes on.
  auto* button = engine::GameObject::Create("MoreGames")->AddComponent<engine::Button>();
  ASSERT_TRUE(button->BindOnClick(controller, "ShowMoreGames"));
  button->Click();
  engine.Frame(1.0 / 60.0);
  bool logged = false;
  // Part of the text is enough for a match, but the level must be Error.
  for (const engine::LogLine& l : Lines())
    logged |= l.level == engine::LogLevel::Error &&
              l.text.find("ClassNotFoundException") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(WebView, InTheWindowAPageIsAnOverlayWhoseControlsCallTheGameBack) {
  // Drawing has to be on before the page is opened, because the checks below look for the page as
  // objects in the scene.
  CurrentWebViews().SetDrawn(true);
  controller->BackPressedAction();
  ASSERT_NE(platform::android::WebViewOverlay::Showing(), nullptr);
  auto* address = engine::GameObject::Find("Web View/Page/Address");
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(address->GetComponent<engine::Text>()->text, links.ExitLink());
  EXPECT_EQ(engine::GameObject::Find("Web View/Page/Title")->GetComponent<engine::Text>()->text,
            "EXIT GAME?");

  auto click = [](const char* path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    // A failed ASSERT leaves just this lambda, so the test itself would go on; it also keeps the
    // missing object from being used on the next line.
    ASSERT_NE(o, nullptr) << path;
    EXPECT_TRUE(o->GetComponent<engine::Button>()->Click()) << path;
  };
  click("Web View/Page/OpenInBrowser");
  EXPECT_EQ(Opened(), std::vector<std::string>{links.ExitLink()});

  controller->ShowMoreGames();
  // A frame passes before the scene is searched again, because the exit page was up under the same
  // path and its objects must have given way to the new page's.
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(engine::GameObject::Find("Web View/Page/Title")->GetComponent<engine::Text>()->text,
            "MORE GAMES");
  EXPECT_EQ(engine::GameObject::Find("Web View/Page/Exit"), nullptr) << "exit page only";
  // The exit page was never closed by itself, so this one click must take the overlay down and
  // clear both flags through the plugin's call-back.
  click("Web View/Page/Close");
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(platform::android::WebViewOverlay::Showing(), nullptr);
  EXPECT_FALSE(controller->showWebView);
  EXPECT_FALSE(controller->showExitView);
}

}  // namespace
