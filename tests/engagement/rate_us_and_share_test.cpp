// The menu's rating and exit panels and its text share: what each button does after its
// click, and exactly what the share hands to Android.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engagement/rating/rate_us_and_share_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/android/activity.h"
#include "platform/android/clipboard.h"
#include "platform/android/url_opening.h"
#include "platform/prefs/preference_store.h"
#include "platform/settings/settings.h"
#include "progress/menu_click_sound.h"

namespace {

namespace android = platform::android;
using engine::GameObject;

struct RateUsAndShareTest : ::testing::Test {
  // Process-wide services are swapped for recording ones here. SetUrlLauncher and SetClipboard
  // hand back what was installed before, and the destructor puts those back so that later tests
  // don't write into this fixture's recorders.
  RateUsAndShareTest() {
    platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
    auto launcher = std::make_unique<android::RecordingUrlLauncher>();
    // The raw pointer is taken before the move, because launcher is null afterwards. The installed
    // service owns the recorder, and urls only looks at it.
    urls = launcher.get();
    previousLauncher = android::SetUrlLauncher(std::move(launcher));
    auto board = std::make_unique<android::RecordingClipboard>();
    clipboard = board.get();
    previousClipboard = android::SetClipboard(std::move(board));
    // The share test expects exactly one started intent, so anything an earlier test left in the
    // shared activity has to go first.
    android::CurrentDesktopActivity().ClearStarted();
    // The lambda reads click when it is called, not now, so it can be installed before Build has
    // created the source. It holds this, which is why the destructor replaces it with an empty
    // lookup.
    progress::SetMenuClickSourceLookup([this] { return click; });
  }
  ~RateUsAndShareTest() override {
    progress::SetMenuClickSourceLookup({});
    android::SetUrlLauncher(std::move(previousLauncher));
    android::SetClipboard(std::move(previousClipboard));
    platform::Settings::SetCurrent(platform::Settings::Defaults());
    platform::PreferenceStore::SetCurrent(nullptr);
  }

  // This is not part of the constructor, so a test can change the settings before the manager
  // exists. The scene function runs inside LoadSceneNow, and the one frame after it lets the
  // manager start. Clearing the play log last makes the click count begin at zero.
  void Build() {
    engine.scenes().AddScene("Menu", [this] {
      GameObject* root = GameObject::Create("Menu");
      manager = root->AddComponent<engagement::RateUsAndShareManager>();
      click = GameObject::Create("Click", &root->transform())->AddComponent<engine::AudioSource>();
      // The clip has to outlast one frame of 1/60 s, since the sound-off test expects it to be
      // still playing after such a frame.
      click->clip = engine::AudioClip::Create("Click", 1000, 1, std::vector<float>(100, 0.2f));
      manager->rateUsPanel = GameObject::Create("RateUsPanel");
      manager->exitPanel = GameObject::Create("ExitPanel");
      manager->rateUsPanel->SetActive(false);
      manager->exitPanel->SetActive(false);
    });
    engine.LoadSceneNow(0);
    engine.Frame(kFrame);
    engine::AudioSystem::Current().ClearPlayLog();
  }
  // Counts started plays by clip name, each comparison adding 0 or 1. The log is cumulative, so
  // tests compare against a count taken just before the click.
  int Clicks() const {
    int n = 0;
    for (const auto& play : engine::AudioSystem::Current().playLog()) n += play.clip == "Click";
    return n;
  }

  static constexpr double kFrame = 1.0 / 60;
  android::RecordingUrlLauncher* urls = nullptr;
  android::RecordingClipboard* clipboard = nullptr;
  std::unique_ptr<android::UrlLauncher> previousLauncher;
  std::unique_ptr<android::Clipboard> previousClipboard;
  engagement::RateUsAndShareManager* manager = nullptr;
  engine::AudioSource* click = nullptr;
  engine::Engine engine;
};

// One table covers the five buttons. Operations are called by name through CallOp, so a missing
// registration fails as well as a wrong effect. No frame runs between the call and the checks, so
// each effect has to happen within the call itself.
TEST_F(RateUsAndShareTest, EachPanelButtonClicksThenDoesItsOneThing) {
  Build();
  ASSERT_EQ(engagement::RateUsAndShareManager::sharing, manager);
  struct Case {
    const char* op;
    bool rateShownBefore, exitShownBefore;
    bool rateShown, exitShown;
    std::vector<std::string> opened;
    int isRateUs;
    // Nothing in the loop withdraws a quit request, so the case that quits has to stay last; a
    // case after it expecting false would fail.
    bool quit;
  };
  const std::vector<Case> cases = {
      {"onRateUsButtonClicked", false, false, true, false, {}, 0, false},
      {"OnLaterButtonClicked", true, false, false, false, {}, 0, false},
      // Rating leaves the panel up; the store page opens under the fixed identifier.
      {"RateUs", true, false, true, false, {"market://details?id=dravolin"}, 1, false},
      {"ExitPanelNoButtonClick", false, true, false, false, {}, 0, false},
      {"ExitPanelYesButtonClick", false, true, false, true, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    manager->rateUsPanel->SetActive(c.rateShownBefore);
    manager->exitPanel->SetActive(c.exitShownBefore);
    urls->Clear();
    // Without this, the 1 that RateUs stores under IsRateUs would still be there for the two exit
    // cases, which expect 0.
    platform::PreferenceStore::Current().DeleteAll();
    const int clicksBefore = Clicks();
    std::string error;
    ASSERT_TRUE(engine::CallOp(manager, c.op, {}, nullptr, &error)) << error;
    EXPECT_EQ(Clicks(), clicksBefore + 1);
    EXPECT_EQ(manager->rateUsPanel->activeSelf(), c.rateShown);
    EXPECT_EQ(manager->exitPanel->activeSelf(), c.exitShown);
    EXPECT_EQ(urls->opened(), c.opened);
    EXPECT_EQ(platform::PreferenceStore::Current().GetInt("IsRateUs", 0), c.isRateUs);
    EXPECT_EQ(engine.quitRequested(), c.quit);
  }
}

TEST_F(RateUsAndShareTest, WithSoundOffTheButtonsStopTheClickInsteadOfPlayingIt) {
  Build();
  click->Play();
  engine.Frame(kFrame);
  ASSERT_TRUE(click->isPlaying());
  platform::PreferenceStore::Current().SetInt("Sound", 0);
  // Taken after the direct Play above, so that play is not counted as a click made by the button.
  const int clicksBefore = Clicks();
  manager->onRateUsButtonClicked();
  engine.Frame(kFrame);
  EXPECT_EQ(Clicks(), clicksBefore);
  EXPECT_FALSE(click->isPlaying());
  // The sound preference affects only the click: the panel still opens.
  EXPECT_TRUE(manager->rateUsPanel->activeSelf());
}

TEST_F(RateUsAndShareTest, TheTextShareSendsTheNameAndStoreLinkThroughTheChooserAtTheFramesEnd) {
  Build();
  ASSERT_EQ(manager->subject(), "Dravolin");
  ASSERT_EQ(manager->body(), "https://play.google.com/store/apps/details?id=dravolin");
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  // Flushes whatever Build left pending, so that the zero expected at the end measures the share
  // alone.
  store.Commit();
  const int clicksBefore = Clicks();

  // Called from a button during the frame: the chooser opens once the frame has been drawn.
  std::size_t startedInFrame = 99;
  // Samples the number of started activities while the frame is being drawn. The starting value of
  // 99 makes the check for 0 fail if this hook never runs.
  const int hook = engine.AddHook(engine::FrameStage::Render, [&] {
    startedInFrame = android::CurrentDesktopActivity().started().size();
  });
  // A one-shot hook: it removes itself after the click. once is captured by reference and read
  // only when the frame runs, by which time AddHook has returned and set it.
  const int once = engine.AddHook(engine::FrameStage::Input, [&] {
    manager->OnAndroidTextSharingClick();
    engine.RemoveHook(once);
  });
  engine.Frame(kFrame);
  // The hook refers to a local variable, so it must not remain registered once the test returns.
  engine.RemoveHook(hook);
  EXPECT_EQ(startedInFrame, 0u);

  const auto& started = android::CurrentDesktopActivity().started();
  ASSERT_EQ(started.size(), 1u);
  const android::IntentObject& chooser = started[0];
  EXPECT_EQ(chooser.action, "android.intent.action.CHOOSER");
  EXPECT_EQ(chooser.Extra("android.intent.extra.TITLE"), "Share Via");
  // The send intent travels inside the chooser. Asserting here stops the test before the lines
  // below would dereference a null pointer.
  ASSERT_TRUE(chooser.chosen);
  EXPECT_EQ(chooser.chosen->action, "android.intent.action.SEND");
  EXPECT_EQ(chooser.chosen->type, "text/plain");
  const std::map<std::string, std::string, std::less<>> extras = {
      {"android.intent.extra.SUBJECT", "Dravolin"},
      {"android.intent.extra.TEXT", "https://play.google.com/store/apps/details?id=dravolin"}};
  EXPECT_EQ(chooser.chosen->extras, extras);
  // Besides going into the intent, the link is copied to the clipboard, once.
  EXPECT_EQ(clipboard->copied(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=dravolin"});
  EXPECT_EQ(Clicks(), clicksBefore + 1);
  EXPECT_EQ(store.PendingChanges(), 0u) << "the share stores nothing";
  EXPECT_TRUE(urls->opened().empty());
}

TEST_F(RateUsAndShareTest, TheOtherPlatformsShareDoesNothing) {
  Build();
  const int clicksBefore = Clicks();
  manager->OniOSTextSharingClick();
  // The Android share acts only at a frame's end, so a few frames are run to catch a share that
  // was merely deferred.
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(android::CurrentDesktopActivity().started().empty());
  EXPECT_EQ(Clicks(), clicksBefore);
}

TEST_F(RateUsAndShareTest, StoreLinksFollowTheDeploymentSettings) {
  std::string error;
  auto settings = platform::Settings::Parse(
      "[links]\nstore_prefix = \"https://store.test/app/\"\nstore_web_host = \"web.store.test\"\n",
      "test", &error);
  ASSERT_TRUE(settings) << error;
  platform::Settings::SetCurrent(*settings);
  Build();
  EXPECT_EQ(manager->body(), "https://web.store.test/store/apps/details?id=dravolin");
  manager->RateUs();
  EXPECT_EQ(urls->opened(), std::vector<std::string>{"https://store.test/app/dravolin"});
}

TEST_F(RateUsAndShareTest, TheShareTextsCannotBeChangedFromTheScene) {
  Build();
  // The field is described, so it can be found and read by name. What counts is that the text is
  // unchanged after the set; whether set reports a refusal is not checked.
  const engine::FieldInfo* body = manager->GetType().FindField("body");
  ASSERT_NE(body, nullptr);
  std::string error;
  body->set(manager, "https://evil.test/", &error);
  EXPECT_EQ(manager->body(), "https://play.google.com/store/apps/details?id=dravolin");
}

}  // namespace
