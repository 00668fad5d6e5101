// The sample menu's back key: the remote exit page through the web-view bridge when online with
// an exit link, the game's own exit popup otherwise, and a second press closing it again.
#include <string>

#include "engine/input/input.h"
#include "frontend/exit/exit_pop_up.h"
#include "frontend/loading/scene_names.h"
#include "monetisation/monetisation_fixture.h"
#include "scenes/sample_scenes.h"

namespace monetisation_test {
namespace {

// Runs the framework's whole start-up, then opens the sample menu, so the back key is tested
// against the real popup, ad manager and web view together. Tests steer the choice between the two
// exit pages through the reachability and the ad manager's ExitLink, press the key with
// PressBack(), and read the outcome from the popup's objects and the web view's showExitView.
struct ExitPopUpTest : FrameworkTest {
  ExitPopUpTest() {
    engine.scenes().AddScene(std::string(frontend::scene_name::kMenuSample),
                             scenes::BuildMenuSampleScene);
    Launch();
    // Waits for the start-up to reach "Next" by itself, so that its own scene change cannot
    // replace the sample menu later. The limit of 400 steps ends the wait if it never gets there.
    for (int i = 0; i < 400 && ActiveScene() != "Next"; ++i) Step(kFrame);
    engine::SceneManager::LoadScene(frontend::scene_name::kMenuSample);
    Step(kFrame * 2);
    EXPECT_EQ(ActiveScene(), frontend::scene_name::kMenuSample);
    // Read only after the menu scene is open, since the popup is part of that scene.
    exit = frontend::ExitPopUp::instance;
    EXPECT_NE(exit, nullptr);
    web = services::WebViewController::instance;
  }
  // Down in one frame, up in the next.
  void PressBack() {
    // The release needs a frame of its own; without it a second call would find the key still down
    // and be no new press.
    engine::Input::SetKeyState(engine::Key::Escape, true);
    Step(kFrame);
    engine::Input::SetKeyState(engine::Key::Escape, false);
    Step(kFrame);
  }
  bool NativeShown() const { return exit->ExitInNoNet->activeSelf(); }
  float YesScale() const { return exit->YesBtn->transform().localScale().x; }
  float NoScale() const { return exit->NoBtn->transform().localScale().x; }

  frontend::ExitPopUp* exit = nullptr;
  services::WebViewController* web = nullptr;
};

TEST_F(ExitPopUpTest, WithoutAnExitLinkOrOfflineTheGamesOwnPopupOpensAndClosesByTurns) {
  struct Case {
    const char* reachability;
    const char* link;
  };
  // Every pairing except online with a link, the only one that belongs to the web view.
  for (const Case c :
       {Case{"offline", ""}, Case{"offline", "https://exit.example/page"}, Case{"online", ""}}) {
    SCOPED_TRACE(std::string(c.reachability) + " link '" + c.link + "'");
    SetReachability(c.reachability);
    ads->ExitLink = c.link;
    ASSERT_FALSE(NativeShown());
    PressBack();
    EXPECT_TRUE(NativeShown());
    EXPECT_TRUE(exit->isNativeExtiOpened);
    EXPECT_FALSE(web->showExitView) << "nothing goes to the web view";
    EXPECT_LT(YesScale(), 0.5f) << "the buttons grow in after the press";
    Step(1.5);
    EXPECT_FLOAT_EQ(YesScale(), 1.0f);
    EXPECT_FLOAT_EQ(NoScale(), 1.0f);
    PressBack();
    EXPECT_FALSE(NativeShown());
    EXPECT_FALSE(exit->isNativeExtiOpened);
    PressBack();
    EXPECT_TRUE(NativeShown());
    EXPECT_LT(YesScale(), 0.5f) << "reopened, the buttons animate afresh";
    EXPECT_LT(NoScale(), 0.5f);
    // Closes the popup by its button rather than the key, and leaves it closed as the next case
    // requires at its start.
    exit->NoClick();
    EXPECT_FALSE(NativeShown());
    EXPECT_FALSE(exit->isNativeExtiOpened);
  }
}

TEST_F(ExitPopUpTest, OnlineWithAnExitLinkEveryPressGoesToTheBridgeUntilTheOwnPopupIsOpen) {
  ads->ExitLink = "https://exit.example/page";
  // The odd number of presses is deliberate: the last one leaves the exit view open for the
  // offline step that follows.
  for (bool exitViewAfter : {true, false, true}) {
    PressBack();
    EXPECT_FALSE(NativeShown());
    EXPECT_EQ(web->showExitView, exitViewAfter) << "the bridge shows and hides its exit page";
  }
  // The exit view still open sends the key to the bridge even offline, which closes it.
  SetReachability("offline");
  // An exit view that is already open comes before the reachability check, otherwise this press
  // would open the game's popup over it.
  PressBack();
  EXPECT_FALSE(web->showExitView);
  EXPECT_FALSE(NativeShown());
  PressBack();
  ASSERT_TRUE(NativeShown()) << "offline with nothing open: the game's own popup";

  SetReachability("online");
  // The same order for the other page: the link is set and the game is online, yet the open popup
  // takes the key first.
  PressBack();
  EXPECT_FALSE(NativeShown()) << "the open popup closes even when online";
  EXPECT_FALSE(web->showExitView);
}

TEST_F(ExitPopUpTest, YesQuitsWithTheProgressOnDisk) {
  SetReachability("offline");
  PressBack();
  ASSERT_TRUE(NativeShown());
  ASSERT_FALSE(engine.quitRequested());
  Store().SetInt("MyCoins", 1234);
  exit->YesClick();
  // Quitting is only requested here, so the engine is still there and the store can be read
  // afterwards.
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(Store().GetInt("MyCoins", 0), 1234);
}

}  // namespace
}  // namespace monetisation_test
