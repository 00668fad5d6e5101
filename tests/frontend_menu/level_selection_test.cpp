// The level selection on the real menu scene: the lock display, what tapping a level does,
// and where the list starts.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/menu/level_selection_content_pos.h"
#include "frontend/menu/load_current_level.h"
#include "menu_fixture.h"
#include "progress/game_data.h"

namespace menu_test {
namespace {

using engine::GameObject;

const std::string kContent = "MenuCanvas/LevelSelectionPage/LevelScroll/LevelContent";

std::string LevelPath(int level) {
  return kContent + "/Level" + std::to_string(level);
}

class LevelSelectionTest : public MenuTest {
 protected:
  void OpenLevelSelection() {
    OpenMenu();
    menu()->ShowLevelSelection();
    Frames(1);
  }
  // What a level button shows: lock symbol, overlay, number background, caption.
  struct Look {
    bool lock, overlay;
    std::string background, caption;
    bool operator==(const Look&) const = default;
  };
  Look LookOf(int level) {
    GameObject* button = Object(LevelPath(level));
    auto* b = button->GetComponent<frontend::LoadCurrentLevel>();
    return {b->lockImg->activeSelf(), button->transform().GetChild(0)->gameObject()->activeSelf(),
            b->levelNoBg->spriteName(), b->lvlNumTxt->text};
  }
  float ContentX() { return Object(kContent)->transform().localPosition().x; }
  int BannerRemovals() { return sdk->CountRequests("DestroyAdView", platform::AdFormat::Banner); }
};

TEST_F(LevelSelectionTest, OnlyUnlockedLevelsLookOpenAndTheLockFollowsEachShowing) {
  OpenLevelSelection();
  const Look open{false, false, "MenuLevelGreen", "Level 1"};
  EXPECT_EQ(LookOf(1), open);
  for (int level = 2; level <= progress::GameData::totalLevels; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(LookOf(level),
              (Look{true, true, "MenuLevelBlack", "Level " + std::to_string(level)}));
  }

  // Unlocked while the scene lives (as a won race would on a later visit): showing the page
  // again updates the lock symbol only.
  store().SetString("level2", "unlocked");
  store().SetString("level3", "Unlocked");  // not exactly "unlocked": still locked
  menu()->ShowMenu();
  menu()->ShowLevelSelection();
  Frames(1);
  EXPECT_EQ(LookOf(2), (Look{false, true, "MenuLevelBlack", "Level 2"}));
  EXPECT_EQ(LookOf(3), (Look{true, true, "MenuLevelBlack", "Level 3"}));

  OpenLevelSelection();  // the next visit of the scene shows it open
  EXPECT_EQ(LookOf(2), (Look{false, false, "MenuLevelGreen", "Level 2"}));
}

TEST_F(LevelSelectionTest, ALockedLevelOnlyTakesTheBannerAway) {
  store().SetInt("selectedLevel", 7);
  OpenLevelSelection();
  Frames(10);
  const int clicks = Clicks();
  const int removals = BannerRemovals();
  Tap(LevelPath(2));
  EXPECT_EQ(BannerRemovals(), removals + 1);
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(store().GetInt("selectedLevel"), 7);
  EXPECT_TRUE(menu()->allPages[frontend::MenuManager::kLevelSelectionPage]->activeSelf());
  EXPECT_FALSE(menu()->allPages[frontend::MenuManager::kGaragePage]->activeSelf());

  Tap(LevelPath(1));
  EXPECT_EQ(BannerRemovals(), removals + 2);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(store().GetInt("selectedLevel"), 1);
  EXPECT_FALSE(menu()->allPages[frontend::MenuManager::kLevelSelectionPage]->activeSelf());
  EXPECT_TRUE(menu()->allPages[frontend::MenuManager::kGaragePage]->activeSelf());
}

TEST_F(LevelSelectionTest, TheListStartsAtTheLevelCompletedLast) {
  // The race stores the level it completed; a replay of an earlier one moves the start back.
  struct Case {
    std::optional<int> completed;
    float x;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 0.0f}, {3, -1050.0f}, {5, -1750.0f}, {2, -700.0f}, {0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed.value_or(-1));
    if (c.completed) store().SetInt("totalUnlockedLevels", *c.completed);
    frontend::MenuManager::fromLevelComplete = true;
    OpenMenu();  // the list first runs in the frame after the page shows
    Object(kContent)->transform().SetLocalPosition(engine::Vec3(12.0f, 3.0f, 0.0f));
    Frames(6);  // 0.1 s has not yet passed
    EXPECT_FLOAT_EQ(ContentX(), 12.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(ContentX(), c.x);
    EXPECT_FLOAT_EQ(Object(kContent)->transform().localPosition().y, 3.0f);
  }
}

TEST(LevelSelectionContentPos, ThePositionIsA32BitProductEvenWhenItWraps) {
  EXPECT_EQ(frontend::LevelSelectionContentPos::PoseFor(1), -350.0f);
  EXPECT_EQ(frontend::LevelSelectionContentPos::PoseFor(-2), 700.0f);
  EXPECT_EQ(frontend::LevelSelectionContentPos::PoseFor(6135667), -2147483450.0f);
  // 6135668 × −350 = −2147483800 does not fit and wraps to 2147483496.
  EXPECT_EQ(frontend::LevelSelectionContentPos::PoseFor(6135668), 2147483496.0f);
}

}  // namespace
}  // namespace menu_test
