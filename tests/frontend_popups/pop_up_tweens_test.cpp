// The popup entrance animation measured as a player sees it: each panel's and button's scale
// over game time, across several showings of the same page.
#include "frontend/popups/pop_up_tweens.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "platform/prefs/preference_store.h"
#include "support/engine_test.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Game seconds per frame, so 100 frames make one second. It also limits how finely a start can be
// timed.
constexpr double kStep = 0.01;

struct Showing {
  // Game seconds from the showing until each entry first leaves its starting scale.
  std::vector<double> panelStarts;
  std::vector<double> buttonStarts;
};

class PopUpTweensTest : public dravolin_test::EngineTest {
 protected:
  PopUpTweensTest() : EngineTestOf(kStep) {}

  // Creates the page with its entries and hides it last. The lists and times are then complete
  // before the first showing, which is when the animation begins.
  void Build(int panels, int buttons, float panelDelay, float buttonDelay) {
    BuildScene("Popup", [&] {
      page = GameObject::Create("Page");
      tweens = page->AddComponent<frontend::PopUpTweens>();
      tweens->popUpScaleTime = 0.35f;
      tweens->popUpDelayTime = panelDelay;
      tweens->buttonScaleTime = 0.3f;
      tweens->buttonDelayTime = buttonDelay;
      for (int i = 0; i < panels; ++i) {
        tweens->tweenPopUpObjects.push_back(
            GameObject::Create("Panel" + std::to_string(i), &page->transform()));
      }
      for (int i = 0; i < buttons; ++i) {
        tweens->tweenButtonObjects.push_back(
            GameObject::Create("Button" + std::to_string(i), &page->transform()));
      }
      page->SetActive(false);
    });
  }

  // Shows the page and runs until every entry has settled; hides it again when asked.
  Showing Show(bool hideAfter = true) {
    // Activating the page must put the entries at their starting scale at once. The checks below
    // run before any frame, so an entry visible at full size for a moment would fail.
    page->SetActive(true);
    const double shownAt = engine::Time::time();
    Showing s;
    // -1 means not started yet. It lets the watcher record only the first change, and an entry
    // that never moves keeps it and fails the later comparison.
    s.panelStarts.assign(tweens->tweenPopUpObjects.size(), -1.0);
    s.buttonStarts.assign(tweens->tweenButtonObjects.size(), -1.0);
    auto watch = [&](const std::vector<engine::Ref<GameObject>>& entries, float from,
                     std::vector<double>& at) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const Vec3 scale = entries[i]->transform().localScale();
        if (at[i] < 0.0 && std::abs(scale.x - from) > 1e-4f) at[i] = engine::Time::time() - shownAt;
      }
    };
    // Before the first frame the entries already stand at their starting scale.
    for (GameObject* p : tweens->tweenPopUpObjects) {
      EXPECT_FLOAT_EQ(p->transform().localScale().x, 2.0f);
      EXPECT_FLOAT_EQ(p->transform().localScale().y, 2.0f);
      EXPECT_FLOAT_EQ(p->transform().localScale().z, 1.0f);
    }
    for (GameObject* b : tweens->tweenButtonObjects) {
      EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.0f);
    }
    // 400 frames are 4 s. The latest panel start expected here is 0.6 s and its growth takes 0.35
    // s, so all entries have settled well before the end.
    for (int i = 0; i < 400; ++i) {
      Frames(1);
      watch(tweens->tweenPopUpObjects, 2.0f, s.panelStarts);
      watch(tweens->tweenButtonObjects, 0.0f, s.buttonStarts);
    }
    if (hideAfter) page->SetActive(false);
    return s;
  }

  static void ExpectStartsAfter(const std::vector<double>& measured,
                                const std::vector<double>& expected) {
    ASSERT_EQ(measured.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("entry " + std::to_string(i));
      // Held through its delay, moving within the frame after it.
      EXPECT_GT(measured[i], expected[i] - 1e-3);
      // A start is seen only at a frame boundary. For an expected 0.1 s, readings above 0.099 and
      // up to 0.121 pass.
      EXPECT_LE(measured[i], expected[i] + 2 * kStep + 1e-3);
    }
  }

  void ExpectAllAtOwnSize(Vec3 own = Vec3(1.0f)) {
    for (const auto* list : {&tweens->tweenPopUpObjects, &tweens->tweenButtonObjects}) {
      for (GameObject* o : *list) {
        const Vec3 s = o->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, own.x) << o->name();
        EXPECT_FLOAT_EQ(s.y, own.y) << o->name();
        EXPECT_FLOAT_EQ(s.z, own.z) << o->name();
      }
    }
  }

  GameObject* page = nullptr;
  frontend::PopUpTweens* tweens = nullptr;
};

TEST_F(PopUpTweensTest, PanelDelaysKeepGrowingAcrossShowingsWhileButtonDelaysStartOver) {
  Build(2, 2, 0.0f, 0.2f);
  const Showing first = Show();
  ExpectStartsAfter(first.panelStarts, {0.1, 0.2});
  ExpectStartsAfter(first.buttonStarts, {0.3, 0.4});
  ExpectAllAtOwnSize();

  const Showing second = Show();
  ExpectStartsAfter(second.panelStarts, {0.3, 0.4});
  ExpectStartsAfter(second.buttonStarts, {0.3, 0.4});

  const Showing third = Show(false);
  ExpectStartsAfter(third.panelStarts, {0.5, 0.6});
  ExpectStartsAfter(third.buttonStarts, {0.3, 0.4});
  ExpectAllAtOwnSize();
  // The button delay is back at its configured value after three showings, which is why the button
  // starts do not drift.
  EXPECT_FLOAT_EQ(tweens->buttonDelayTime, 0.2f);
}

TEST_F(PopUpTweensTest, EntriesSettleOnTheirOwnSizeFromTheirStartingScale) {
  Build(1, 1, 0.0f, 0.0f);
  for (GameObject* o : {tweens->tweenPopUpObjects[0], tweens->tweenButtonObjects[0]}) {
    // Three different values, none of them 1, so settling on a fixed size or mixing up the axes
    // would be caught.
    o->transform().SetLocalScale(Vec3(0.8f, 0.5f, 0.7f));
  }
  page->SetActive(true);
  // Double the panel's own width and height, the button at nothing; depth untouched.
  const Vec3 panel = tweens->tweenPopUpObjects[0]->transform().localScale();
  EXPECT_FLOAT_EQ(panel.x, 2.0f);
  EXPECT_FLOAT_EQ(panel.y, 2.0f);
  EXPECT_FLOAT_EQ(panel.z, 0.7f);
  Frames(100);
  ExpectAllAtOwnSize(Vec3(0.8f, 0.5f, 0.7f));
}

TEST_F(PopUpTweensTest, APageHiddenHalfwayThroughComesBackAtItsOwnSize) {
  Build(1, 2, 0.0f, 0.2f);
  page->SetActive(true);
  // At 0.45 s the first button, which starts at 0.3 and grows for 0.3 s, is half done. The second
  // started at 0.4 and is 0.05 s in.
  Frames(45);  // the first button halfway grown, the second only just starting
  const float halfway = tweens->tweenButtonObjects[0]->transform().localScale().x;
  ASSERT_GT(halfway, 0.0f);
  ASSERT_LT(halfway, 1.0f);
  page->SetActive(false);
  // The half-grown scale must not be taken for the button's own size. The second showing has to
  // start from nothing and end at 1, with the usual delays.
  const Showing again = Show(false);
  ExpectStartsAfter(again.buttonStarts, {0.3, 0.4});
  ExpectAllAtOwnSize();
}

TEST_F(PopUpTweensTest, APageOverAStoppedGameAnimatesInRealTimeWhenAskedTo) {
  Build(1, 1, 0.0f, 0.2f);
  tweens->ignoreTimeScale = true;
  // With the time scale at zero, game time stands still, so only an animation on unscaled time can
  // finish. One second covers the button's 0.3 s delay and 0.3 s growth. The scale is put back
  // before the checks.
  engine::Time::SetTimeScale(0.0f);
  page->SetActive(true);
  Run(1.0);
  engine::Time::SetTimeScale(1.0f);
  ExpectAllAtOwnSize();
}

TEST_F(PopUpTweensTest, AnEntryGoneFromTheSceneIsLeftOutAndTheRestStillAnimate) {
  Build(2, 1, 0.0f, 0.2f);
  GameObject::Destroy(tweens->tweenPopUpObjects[0]);
  // Gives the engine a frame to carry out the destruction before the page is shown. The list keeps
  // the empty slot, so the remaining panel is still at index 1.
  Frames(1);
  page->SetActive(true);
  // The delay still counts the missing panel, so the next one keeps its place in the rhythm.
  EXPECT_FLOAT_EQ(tweens->tweenPopUpObjects[1]->transform().localScale().x, 2.0f);
  Frames(100);
  EXPECT_FLOAT_EQ(tweens->tweenPopUpObjects[1]->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(tweens->tweenButtonObjects[0]->transform().localScale().x, 1.0f);
}

// Despite its name, the method unlocks a level. The neighbours 19 and 21, the shorter key level2
// and the unlocked total must all stay unwritten.
TEST(PopUpTweensLockAllLevels, UnlocksLevelTwentyAndNothingElse) {
  dravolin_test::TestEngine world;
  // This test does not use the fixture, so it swaps in an empty store itself and gives the earlier
  // one back at the end.
  auto previous = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  frontend::PopUpTweens* tweens = nullptr;
  world.BuildScene(
      "Popup", [&] { tweens = GameObject::Create("Page")->AddComponent<frontend::PopUpTweens>(); });
  tweens->LockAllLevels();
  EXPECT_EQ(store.GetString("level20"), "unlocked");
  for (const char* other : {"level19", "level21", "level2", "totalUnlockedLevels"}) {
    EXPECT_FALSE(store.HasKey(other)) << other;
  }
  platform::PreferenceStore::SetCurrent(std::move(previous));
}

}  // namespace
