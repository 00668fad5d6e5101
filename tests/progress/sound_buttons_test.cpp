// The settings pages' switches: what they show when the page starts, what a tap stores, and
// what the player then hears.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "progress/game_data.h"
#include "progress/menu_click_sound.h"
#include "progress/s_manage.h"
#include "progress/settings.h"
#include "progress/sound_manage.h"
#include "progress/sound_scene.h"

namespace {

using engine::GameObject;
using engine::Sprite;

// Builds one settings page next to the sound manager and a menu click source, calls the page's
// button handlers directly, and reads the outcome from the preference store, the pictures and the
// audio sources. BuildPage fills the pointers below while the scene loads, so they are null until
// it has run. A test that needs other switches at page start stores them before the first frame.
// The two switches are stored in opposite senses: "Sound" 1 means on, while "musicKey" 1 means
// music off.
struct SoundButtonsTest : progress_test::SoundScene {
  SoundButtonsTest() {
    // The lambda reads `click` when it is called, so it can be installed before a scene exists;
    // until BuildPage runs it returns null.
    progress::SetMenuClickSourceLookup([this] { return click; });
  }
  // The installed lookup holds `this`, so it has to go before the fixture does, or a later click
  // would read a destroyed object.
  ~SoundButtonsTest() override { progress::SetMenuClickSourceLookup({}); }

  // A settings page after the sound manager, and the menu's click source.
  template <class Page>
  void BuildPage() {
    // Build runs this after the manager and its tracks exist, inside the scene load.
    Build([this] {
      auto* menu = GameObject::Create("Menu");
      click = menu->AddComponent<engine::AudioSource>();
      click->clip = progress_test::TestClip("Click", 0.5f);
      // Inside the lambda this local hides the member `page`, which is set after the load.
      auto* page = GameObject::Create("SettingsPage");
      Page* p = page->AddComponent<Page>();
      auto* soundButton = GameObject::Create("SoundButton", &page->transform());
      button = soundButton->AddComponent<engine::Image>();
      musicOn = GameObject::Create("MusicOn", &page->transform());
      musicOff = GameObject::Create("MusicOff", &page->transform());
      // The page types do not all have the same fields. The requires test drops this block for a
      // Page without soundBtnImage, so one template serves them all.
      if constexpr (requires { p->soundBtnImage; }) {
        p->soundBtnImage = button;
        p->soundOnImage = Sprite::Named("SoundOn");
        p->soundOffImage = Sprite::Named("SoundOff");
      }
      if constexpr (requires { p->musicOnBtn; }) {
        p->musicOnBtn = musicOn;
        p->MusicOffBtn = musicOff;
      }
    });
    // Kept as the base type because the fixture is not a template. Tests cast it back with
    // static_cast, which is valid just for the type they gave to BuildPage.
    page = GameObject::FindObjectOfType<Page>();
  }

  void ExpectMusicButtons(bool on) const {
    EXPECT_EQ(musicOn->activeSelf(), on);
    EXPECT_EQ(musicOff->activeSelf(), !on);
  }

  engine::AudioSource* click = nullptr;
  engine::Image* button = nullptr;
  GameObject* musicOn = nullptr;
  GameObject* musicOff = nullptr;
  engine::Behaviour* page = nullptr;
};

TEST_F(SoundButtonsTest, PageStartShowsTheSwitchesOfAFreshInstall) {
  BuildPage<progress::SManage>();
  // An odd volume set before the first frame, so the 1.0 below must have been written by the
  // page's start.
  Track(0)->volume = 0.3f;
  Frames(1);
  EXPECT_EQ(button->spriteName(), "SoundOn");
  ExpectMusicButtons(true);
  EXPECT_FLOAT_EQ(Track(0)->volume, 1.0f);
}

TEST_F(SoundButtonsTest, PageStartSilencesTrackZeroWhenMusicWasSwitchedOff) {
  // Both switches are stored as off: 1 for the music, 0 for the sound.
  install.store().SetInt("musicKey", 1);
  install.store().SetInt("Sound", 0);
  BuildPage<progress::SManage>();
  Frames(1);
  EXPECT_EQ(button->spriteName(), "SoundOff");
  ExpectMusicButtons(false);
  EXPECT_FLOAT_EQ(Track(0)->volume, 0.0f);
  EXPECT_FLOAT_EQ(Track(1)->volume, 1.0f) << "only track 0 is touched";
}

TEST_F(SoundButtonsTest, SoundToggleFlipsTheSwitchAndTheEffectsFollowWithinAFrame) {
  BuildPage<progress::SManage>();
  Frames(1);
  // An effect has to be running for the toggle to silence. Its clip lasts 2 s, longer than the few
  // frames of this test.
  manager->PlaySound(0);
  auto* sm = static_cast<progress::SManage*>(page);

  sm->SoundButtonClick();
  // The default of 1 makes a missing key fail here, so the 0 must really have been stored.
  EXPECT_EQ(install.store().GetInt("Sound", 1), 0);
  EXPECT_EQ(button->spriteName(), "SoundOff");
  Frames(1);
  EXPECT_FALSE(Audible(Effect(0)));

  sm->SoundButtonClick();
  EXPECT_EQ(install.store().GetInt("Sound"), 1);
  EXPECT_EQ(button->spriteName(), "SoundOn");
  Frames(1);
  // Heard again without a second PlaySound: switching off silenced the effect but did not end it.
  EXPECT_TRUE(Audible(Effect(0)));
  EXPECT_FALSE(click->isPlaying()) << "this page's toggle gives no click";
}

TEST_F(SoundButtonsTest, MusicOffSilencesTrackZeroAndKeepsTheOtherTracksFromStarting) {
  BuildPage<progress::SManage>();
  Frames(1);
  manager->PlayMusic(0);
  auto* sm = static_cast<progress::SManage*>(page);

  sm->CheckMusicBtn();
  EXPECT_EQ(progress::GameData::GetMusicKey(), 1);
  ExpectMusicButtons(false);
  EXPECT_FLOAT_EQ(Track(0)->volume, 0.0f);
  // Both tracks are asked for while the music is off, and a frame follows so that a late start
  // would show too.
  manager->PlayMusic(1);
  manager->PlayMusic(2);
  Frames(1);
  EXPECT_FALSE(Track(1)->isPlaying());
  EXPECT_FALSE(Track(2)->isPlaying());
  EXPECT_FALSE(Audible(Track(0)));
}

TEST_F(SoundButtonsTest, MusicOnAgainStartsAStoppedTrackZero) {
  // Starts with the music off, so the single tap below switches it on.
  install.store().SetInt("musicKey", 1);
  BuildPage<progress::SManage>();
  Frames(1);
  // If track 0 already played here, finding it playing after the tap would prove nothing.
  ASSERT_FALSE(Track(0)->isPlaying());

  static_cast<progress::SManage*>(page)->CheckMusicBtn();
  EXPECT_EQ(progress::GameData::GetMusicKey(), 0);
  ExpectMusicButtons(true);
  EXPECT_TRUE(Track(0)->isPlaying());
  EXPECT_FLOAT_EQ(Track(0)->volume, 1.0f);
  EXPECT_FALSE(Track(1)->isPlaying());
  Frames(1);
  EXPECT_TRUE(Audible(Track(0)));
}

TEST_F(SoundButtonsTest, SoundManageClicksWhenSwitchingOnAndSilencesTheClickWhenSwitchingOff) {
  BuildPage<progress::SoundManage>();
  Frames(1);
  EXPECT_EQ(button->spriteName(), "SoundOn");
  auto* sm = static_cast<progress::SoundManage*>(page);
  // Started by hand so that switching off has a click to stop.
  click->Play();

  sm->SoundButtonClick();
  EXPECT_EQ(install.store().GetInt("Sound", 1), 0);
  EXPECT_EQ(button->spriteName(), "SoundOff");
  EXPECT_FALSE(click->isPlaying());

  sm->SoundButtonClick();
  EXPECT_EQ(install.store().GetInt("Sound"), 1);
  EXPECT_EQ(button->spriteName(), "SoundOn");
  EXPECT_TRUE(click->isPlaying());
}

TEST_F(SoundButtonsTest, SettingsClicksWithTheCurrentSoundThenFlipsTheMusic) {
  BuildPage<progress::Settings>();
  Frames(1);
  ExpectMusicButtons(true);
  auto* settings = static_cast<progress::Settings*>(page);

  settings->CheckMusicBtn();
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(progress::GameData::GetMusicKey(), 1);
  ExpectMusicButtons(false);
  EXPECT_FLOAT_EQ(Track(0)->volume, 0.0f);

  // Written straight to the store, past the page, so the next tap must read the switch afresh. No
  // frame has run since the first tap, so its click still plays until this tap stops it.
  install.store().SetInt("Sound", 0);
  settings->CheckMusicBtn();
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(progress::GameData::GetMusicKey(), 0);
  ExpectMusicButtons(true);
  EXPECT_TRUE(Track(0)->isPlaying());
}

TEST_F(SoundButtonsTest, ASceneWithoutSoundManagerOrClickStillFlipsTheSwitches) {
  // Does not use BuildPage, so `click` stays null and the fixture's lookup has no source to offer.
  engine.scenes().AddScene("Bare", [this] {
    auto* page = GameObject::Create("SettingsPage");
    auto* s = page->AddComponent<progress::Settings>();
    musicOn = GameObject::Create("MusicOn", &page->transform());
    musicOff = GameObject::Create("MusicOff", &page->transform());
    s->musicOnBtn = musicOn;
    s->MusicOffBtn = musicOff;
  });
  engine.LoadSceneNow("Bare");
  Frames(1);
  ExpectMusicButtons(true);
  GameObject::FindObjectOfType<progress::Settings>()->CheckMusicBtn();
  EXPECT_EQ(progress::GameData::GetMusicKey(), 1);
  ExpectMusicButtons(false);
  // No sound manager for track 0 and no click source: each reported, nothing else.
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 3u);
}

}  // namespace
