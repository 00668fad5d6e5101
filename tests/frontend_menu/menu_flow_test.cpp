// A new player taps through the menu to a race and back, then buys the second bike with the
// winnings and races it: every step a finger's tap on the real scene.
#include "engine/ui/text.h"
#include "menu_fixture.h"
#include "progress/game_data.h"

namespace menu_test {
namespace {

using engine::GameObject;
using MenuFlowTest = MenuTest;

const std::string kContent = "MenuCanvas/LevelSelectionPage/LevelScroll/LevelContent";
const std::string kLevels = kContent + "/Level";
const std::string kGarage = "MenuCanvas/GaragePage/";

TEST_F(MenuFlowTest, ANewPlayerWinsLevelOneThenBuysAndRacesTheSecondBike) {
  engine.LoadSceneNow("Menu");
  Frames(2);
  ASSERT_EQ(ActiveScene(), "Menu");
  Tap("MenuCanvas/MainMenuPage/PlayButton");
  Frames(10);
  Tap(kLevels + "1");
  ASSERT_TRUE(menu()->allPages[frontend::MenuManager::kGaragePage]->activeSelf());
  EXPECT_EQ(garage()->carIndx, 0);
  Tap(kGarage + "SelectButton");

  FramesUntil("InGameNew");
  Frames(1);
  ASSERT_EQ(RaceStandIn::entries.size(), 1u);
  EXPECT_EQ(RaceStandIn::entries[0].level, 1);
  // The stored bike number is one above the garage index: carIndx 0 races as 1, and carIndx 1
  // races as 2 further down.
  EXPECT_EQ(RaceStandIn::entries[0].car, 1);

  // The continue of the level-complete page brings the menu back on level selection.
  FramesUntil("Menu");
  Frames(10);
  EXPECT_TRUE(menu()->allPages[frontend::MenuManager::kLevelSelectionPage]->activeSelf());
  EXPECT_FLOAT_EQ(Object(kContent)->transform().localPosition().x, -350.0f);
  EXPECT_EQ(menu()->totalmoneyText->text, "200");
  Tap(kLevels + "2");
  ASSERT_TRUE(menu()->allPages[frontend::MenuManager::kGaragePage]->activeSelf());
  EXPECT_EQ(garage()->totalMoneyText->text, "200");

  Tap(kGarage + "NextButton");
  ASSERT_EQ(garage()->carIndx, 1);
  // Buying needs enough coins, so the price is checked first. A dearer bike then fails here with
  // its reason, not at the purchase below.
  ASSERT_LE(garage()->carCosts[1], 200) << "the second bike is priced within the first win";
  Tap(kGarage + "PricePatch/BuyButton");
  EXPECT_EQ(store().GetString("car1"), "unlocked");
  EXPECT_EQ(garage()->totalMoneyText->text, std::to_string(200 - garage()->carCosts[1]));
  Tap(kGarage + "PlayButton");

  FramesUntil("InGameNew");
  Frames(1);
  ASSERT_EQ(RaceStandIn::entries.size(), 2u);
  EXPECT_EQ(RaceStandIn::entries[1].level, 2);
  EXPECT_EQ(RaceStandIn::entries[1].car, 2);
  // Covers the whole journey, start-up included, since the log mark was set when the fixture was
  // built.
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(MenuFlowTest, TheLevelListScrollsWhileAnArrowIsHeld) {
  // Makes the menu open on level selection, so no taps are needed to get there.
  frontend::MenuManager::fromLevelComplete = true;
  OpenMenu();
  Frames(10);
  GameObject* content = Object(kContent);
  const float start = content->transform().localPosition().x;
  GameObject* arrow = Object("MenuCanvas/LevelSelectionPage/ScrollRight");
  engine::UiNode node;
  ASSERT_TRUE(engine::LayoutOf(*arrow, &node));
  // Tap() lets go after one frame and so cannot hold the arrow. The test repeats its check that
  // nothing covers the button, then drives the pointer itself.
  ASSERT_EQ(engine::UiTargetAt(node.screen.centre()), arrow);
  engine::Input::SetPointer(node.screen.centre(), true);
  Frames(30);
  // Read while the pointer is still down. The comparison after the release then shows that neither
  // the releasing frame nor the two after it scroll any further.
  const float held = content->transform().localPosition().x;
  EXPECT_LT(held, start) << "up the list: the content moves left";
  engine::Input::SetPointer(node.screen.centre(), false);
  Frames(3);
  EXPECT_FLOAT_EQ(content->transform().localPosition().x, held);
}

}  // namespace
}  // namespace menu_test
