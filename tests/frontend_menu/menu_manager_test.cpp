// The menu manager on the real menu scene: what a fresh install finds, the pages and the
// camera views, the back key, the click sound and the buttons that have nothing to ask yet.
#include <glm/gtx/norm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "menu_fixture.h"
#include "platform/android/screen_sleep.h"
#include "progress/game_data.h"

namespace menu_test {
namespace {

using engine::GameObject;

// Notes, when its page shows, whether the first level and bike were already unlocked.
class UnlockProbe : public engine::Behaviour {
  DV_BEHAVIOUR(UnlockProbe, engine::Behaviour)
 public:
  // Runs each time the page becomes active and reads the store at that moment. Unlocks written
  // only after the page was shown would leave the flag false.
  void OnEnable() override {
    ++shown;
    unlockedWhenShown =
        progress::GameData::IsUnlocked("level1") && progress::GameData::IsUnlocked("car0");
  }
  int shown = 0;
  bool unlockedWhenShown = false;
};

// The flags follow the order of allPages: main menu, settings, how to play, level selection,
// garage. A lone true in the fourth place means that only level selection shows.
std::vector<bool> ShownPages(const frontend::MenuManager* menu) {
  std::vector<bool> shown;
  for (const GameObject* page : menu->allPages) shown.push_back(page->activeSelf());
  return shown;
}

engine::Vec3 CameraPosition() {
  return engine::Camera::main()->transform()->position();
}

// Compares squared lengths, so the limit of 1e-4 means within 0.01 units.
bool Near(engine::Vec3 a, engine::Vec3 b) {
  return glm::length2(a - b) < 1e-4f;
}

using MenuManagerTest = MenuTest;

TEST_F(MenuManagerTest, AFreshInstallHasLevelOneAndBikeZeroBeforeAnyPageShows) {
  store().SetInt("totalMoney", 1234);
  // No frame runs between the load and the probes. The pages are still inactive, so each probe's
  // OnEnable waits until the menu shows its page.
  engine.LoadSceneNow("Menu");
  std::vector<UnlockProbe*> probes;
  for (const char* page :
       {"MainMenuPage", "SettingsPage", "HowToPlayPage", "LevelSelectionPage", "GaragePage"}) {
    GameObject* o = Object(std::string("MenuCanvas/") + page);
    ASSERT_FALSE(o->activeSelf()) << page << " shows before the menu has run";
    probes.push_back(o->AddComponent<UnlockProbe>());
  }
  Frames(1);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(ShownPages(menu()), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(probes[0]->shown, 1);
  EXPECT_TRUE(probes[0]->unlockedWhenShown);
  EXPECT_EQ(store().GetString("level1"), "unlocked");
  EXPECT_EQ(store().GetString("car0"), "unlocked");
  EXPECT_EQ(menu()->totalmoneyText->text, "1234");
  EXPECT_EQ(platform::android::ScreenSleepTimeout(), platform::android::kNeverSleep);
  EXPECT_TRUE(menu()->audioObject->MusicSource(0)->isPlaying()) << "the menu music";
  EXPECT_EQ(Warnings(), std::vector<std::string>{}) << "the scene is complete";

  // The new amount reaches the store only after the scene was made. Going through two pages must
  // still leave the old text in place.
  store().SetInt("totalMoney", 99);
  menu()->ShowLevelSelection();
  menu()->ShowMenu();
  Frames(1);
  EXPECT_EQ(menu()->totalmoneyText->text, "1234") << "set once, when the scene is made";
}

TEST_F(MenuManagerTest, BackStepsFromTheGarageToTheExitPanelAndClosesOnlyTheRatingPanel) {
  OpenMenu();
  menu()->ShowLevelSelection();
  menu()->ShowGarage();
  // 150 frames are 2.5 s, longer than the 2 s camera swing.
  Frames(150);  // the camera has reached the garage view
  const engine::Vec3 garageView = CameraPosition();
  ASSERT_TRUE(Near(garageView, menu()->garageCamPos->transform().position()));
  GameObject* exitPanel = panels()->exitPanel;
  GameObject* ratePanel = panels()->rateUsPanel;

  // The size of the whole play log is compared, so a sound of any kind would be noticed, not just
  // the button click.
  const auto soundsBefore = engine::AudioSystem::Current().playLog().size();
  struct Step {
    std::vector<bool> pages;
    bool exitShown;
  };
  // One row for each press of the back key, in order. Each row starts from the state the row
  // before it left, so the rows cannot be reordered.
  const std::vector<Step> steps = {
      {{false, false, false, true, false}, false},  // garage to level selection
      {{true, false, false, false, false}, false},  // level selection to the main menu
      {{true, false, false, false, false}, true},   // the exit panel opens
      {{true, false, false, false, false}, false},  // and closes again
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    PressBack();
    EXPECT_EQ(ShownPages(menu()), steps[i].pages);
    EXPECT_EQ(exitPanel->activeSelf(), steps[i].exitShown);
    EXPECT_TRUE(Near(CameraPosition(), garageView)) << "the back key never moves the camera";
  }
  EXPECT_EQ(engine::AudioSystem::Current().playLog().size(), soundsBefore)
      << "the back key makes no sound";

  // With the rating panel open, one press closes that panel and goes no further: the exit panel
  // stays shut and the page stays the same.
  ratePanel->SetActive(true);
  PressBack();
  EXPECT_FALSE(ratePanel->activeSelf());
  EXPECT_FALSE(exitPanel->activeSelf());
  EXPECT_EQ(ShownPages(menu()), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(MenuManagerTest, ComingBackFromARaceOpensLevelSelectionWhereTheCameraStands) {
  // Must be set before the scene loads, because the menu picks its opening page from it.
  frontend::MenuManager::fromLevelComplete = true;
  engine.LoadSceneNow("Menu");
  // Taken before the first frame, so any camera movement by the menu's own start would show up.
  const engine::Vec3 placed = CameraPosition();
  Frames(60);
  EXPECT_EQ(ShownPages(menu()), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_TRUE(Near(CameraPosition(), placed));

  // The first later ShowMenu swings the camera to the menu view over 2 s.
  const engine::Vec3 menuView = menu()->menuCamPos->transform().position();
  menu()->ShowMenu();
  Frames(60);
  EXPECT_FALSE(Near(CameraPosition(), menuView)) << "still on its way after 1 s";
  // 60 + 61 = 121 frames, about 2.02 s, which is just past the end of the 2 s swing.
  Frames(61);
  EXPECT_TRUE(Near(CameraPosition(), menuView));
  const engine::Vec3 angles = engine::Camera::main()->transform()->eulerAngles();
  const engine::Vec3 wanted = menu()->menuCamPos->transform().eulerAngles();
  // Different Euler angles can describe the same rotation, such as a yaw of 0 and of 360 degrees.
  // Comparing the directions they point in avoids a false mismatch.
  EXPECT_TRUE(Near(engine::QuatFromEulerDegrees(angles) * engine::Vec3(0, 0, 1),
                   engine::QuatFromEulerDegrees(wanted) * engine::Vec3(0, 0, 1)))
      << "and turned as the marker is";
  EXPECT_TRUE(frontend::MenuManager::fromLevelComplete) << "nothing sets it back";
}

TEST_F(MenuManagerTest, TheGarageHasItsOwnViewAndLevelSelectionKeepsTheCamera) {
  OpenMenu();
  // Lets the opening swing finish, so that the later checks measure only what the page changes do.
  Frames(150);
  const engine::Vec3 menuView = CameraPosition();
  ASSERT_TRUE(Near(menuView, menu()->menuCamPos->transform().position()));
  menu()->ShowLevelSelection();
  Frames(30);
  EXPECT_TRUE(Near(CameraPosition(), menuView));
  menu()->ShowGarage();
  Frames(121);
  EXPECT_TRUE(Near(CameraPosition(), menu()->garageCamPos->transform().position()));
  // Settings leaves the camera at the garage view, just as level selection left it at the menu
  // view.
  menu()->ShowSettings();
  Frames(30);
  EXPECT_TRUE(Near(CameraPosition(), menu()->garageCamPos->transform().position()));
}

TEST_F(MenuManagerTest, WithSoundOffNoButtonClicks) {
  // The run with sound on comes first and shows that these five taps do click. Without it, a count
  // of zero in the second run would prove little.
  for (int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    store().SetInt("Sound", sound);
    // The scene is loaded again after the setting is stored, so the menu starts with it. The play
    // log is cleared afterwards to count the taps alone.
    OpenMenu();
    engine::AudioSystem::Current().ClearPlayLog();
    Tap("MenuCanvas/MainMenuPage/SettingsButton");
    Tap("MenuCanvas/SettingsPage/BackButton");
    Tap("MenuCanvas/MainMenuPage/PlayButton");
    Tap("MenuCanvas/LevelSelectionPage/LevelScroll/LevelContent/Level1");
    Tap("MenuCanvas/GaragePage/NextButton");
    if (sound) {
      EXPECT_GE(Clicks(), 5);
    } else {
      EXPECT_EQ(Clicks(), 0);
      EXPECT_FALSE(menu()->buttonClickAudioSource->isPlaying());
    }
    EXPECT_TRUE(menu()->allPages[frontend::MenuManager::kGaragePage]->activeSelf())
        << "the taps worked";
  }
}

TEST_F(MenuManagerTest, ButtonsForTheAbsentAdManagerOnlySaySoAndAdsGoToTheBridge) {
  OpenMenu();
  const auto pages = ShownPages(menu());
  for (const char* button : {"MoreGamesButton", "LeaderboardButton", "AchievementsButton"}) {
    SCOPED_TRACE(button);
    // Counted afresh for each button, so each must add exactly one warning of its own.
    const std::size_t warnings = Warnings().size();
    Tap(std::string("MenuCanvas/MainMenuPage/") + button);
    ASSERT_EQ(Warnings().size(), warnings + 1);
    EXPECT_NE(Warnings().back().find("no ad manager"), std::string::npos) << Warnings().back();
    EXPECT_EQ(ShownPages(menu()), pages);
    EXPECT_TRUE(urls->opened().empty());
  }
  // Drops the requests made while the bridge started, leaving only what ShowAds() causes.
  sdk->ClearRequests();
  menu()->ShowAds();
  // Either a show or a load request is accepted, but the two together must come to exactly one.
  EXPECT_EQ(sdk->CountRequests("ShowAd", platform::AdFormat::Interstitial) +
                sdk->CountRequests("LoadAd", platform::AdFormat::Interstitial),
            1);
}

}  // namespace
}  // namespace menu_test
