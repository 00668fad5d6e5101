// The garage on the real menu scene: which bike it opens on, stepping round the list, buying
// and the refusals, and taking a bike into the race.
#include <climits>
#include <functional>
#include <optional>

#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "frontend/popups/pop_up_tweens.h"
#include "menu_fixture.h"
#include "progress/game_data.h"

namespace menu_test {
namespace {

using engine::GameObject;

class GarageTest : public MenuTest {
 protected:
  // Opens the menu and goes to the garage, as choosing a level does.
  frontend::GarageSelection* OpenGarage() {
    OpenMenu();
    menu()->ShowGarage();
    Frames(1);
    return garage();
  }
  // The only bike and panel showing, which must be those of `index`.
  void ExpectShowing(int index) {
    frontend::GarageSelection* g = garage();
    ASSERT_EQ(g->carIndx, index);
    for (int i = 0; i < g->BikeCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(g->allBikes[i]->activeSelf(), i == index);
      EXPECT_EQ(g->carSpecs[i]->activeSelf(), i == index);
    }
    EXPECT_EQ(g->priceText->text, std::to_string(g->carCosts[index]));
  }
  // What a purchase may change.
  struct Shown {
    bool pricePatch, select, play, refusal;
    int money, selectedCar;
    std::string moneyText, bikeKey;
    bool operator==(const Shown&) const = default;
  };
  Shown Now() {
    frontend::GarageSelection* g = garage();
    return {
        g->pricePatch->activeSelf(),  g->SelectButton->activeSelf(),
        g->playBtn->activeSelf(),     g->notEnoughMoneyPanel->activeSelf(),
        store().GetInt("totalMoney"), store().GetInt("selectedCar"),
        g->totalMoneyText->text,      store().GetString(progress::GameData::CarKey(g->carIndx))};
  }
};

TEST_F(GarageTest, OpensOnTheStoredBikeAndOnBikeZeroForAnythingItCannotShow) {
  struct Case {
    std::optional<int> selectedCar;
    int shown;
    bool warned;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 0, false}, {0, 0, false},      {1, 0, false},   {3, 2, false},
      {15, 14, false},          {16, 0, true},      {9999, 0, true}, {-7, 0, false},
      {INT_MIN, 0, false},      {INT_MAX, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selectedCar.value_or(-999));
    store().DeleteAll();
    if (c.selectedCar) store().SetInt("selectedCar", *c.selectedCar);
    const std::size_t warnings = Warnings().size();
    ASSERT_EQ(OpenGarage()->BikeCount(), 15);
    ExpectShowing(c.shown);
    EXPECT_EQ(Warnings().size(), warnings + (c.warned ? 1 : 0));
  }
}

TEST_F(GarageTest, NextAndPreviousGoRoundTheList) {
  frontend::GarageSelection* g = OpenGarage();
  const int last = g->BikeCount() - 1;
  g->OnPrev();
  ExpectShowing(last);
  g->OnPrev();
  ExpectShowing(last - 1);
  g->OnNext();
  g->OnNext();
  ExpectShowing(0);
  g->OnNext();
  ExpectShowing(1);
  EXPECT_TRUE(g->pricePatch->activeSelf()) << "bike 1 starts locked";
  EXPECT_FALSE(g->SelectButton->activeSelf());
}

// carIndx and the prices can be set to anything through the driver; stepping from there, a
// purchase and the play button never overflow.
TEST_F(GarageTest, StepsAndPurchasesFromValuesAtTheEndsOfIntNeverOverflow) {
  using Step = void (frontend::GarageSelection::*)();
  struct Case {
    const char* what;
    int carIndx;
    Step step;
    int shown;
  };
  const Case cases[] = {
      {"next from the largest int", INT_MAX, &frontend::GarageSelection::OnNext, 0},
      {"previous from the smallest int", INT_MIN, &frontend::GarageSelection::OnPrev, 14},
      {"next from one past the last", 15, &frontend::GarageSelection::OnNext, 0},
      {"previous from below the first", -1, &frontend::GarageSelection::OnPrev, 14},
  };
  frontend::GarageSelection* g = OpenGarage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g->carIndx = c.carIndx;
    (g->*c.step)();
    ExpectShowing(c.shown);
  }

  // A price below zero pays the buyer, up to the largest balance the store holds.
  g->carIndx = 1;
  g->carCosts[1] = INT_MIN;
  store().SetInt("totalMoney", 10);
  g->CheckBuy();
  EXPECT_EQ(store().GetInt("totalMoney"), INT_MAX);
  EXPECT_EQ(store().GetString("car1"), "unlocked");

  // The play button stores the bike on show counted from 1, at most the largest int; the race
  // then races its first bike, as for any stored bike beyond the list.
  g->carIndx = INT_MAX;
  g->LoadGame();
  EXPECT_EQ(store().GetInt("selectedCar"), INT_MAX);
}

// The coin labels show the balance as stored; what cannot be a balance is shown as the rules
// read it, with a warning that says what the store holds.
TEST_F(GarageTest, AStrangeBalanceIsShownAsReadAndTheWarningSaysWhatIsStored) {
  struct Case {
    const char* what;
    std::function<void(platform::PreferenceStore&)> write;
    const char* shown;
    const char* said;  // null: no warning
  };
  const Case cases[] = {
      {"a balance", [](platform::PreferenceStore& s) { s.SetInt("totalMoney", 1250); }, "1250",
       nullptr},
      {"none", [](platform::PreferenceStore&) {}, "0", nullptr},
      {"negative", [](platform::PreferenceStore& s) { s.SetInt("totalMoney", -50); }, "-50",
       "stored \"totalMoney\" is -50"},
      {"a text", [](platform::PreferenceStore& s) { s.SetString("totalMoney", "12\x1b[0m"); }, "0",
       "stored \"totalMoney\" is the text \"12\\x1b[0m\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().DeleteAll();
    c.write(store());
    const std::size_t before = Warnings().size();
    frontend::GarageSelection* g = OpenGarage();
    EXPECT_EQ(menu()->totalmoneyText->text, c.shown);
    EXPECT_EQ(g->totalMoneyText->text, c.shown);
    const std::vector<std::string> warnings = Warnings();
    int saying = 0;
    for (std::size_t i = before; i < warnings.size(); ++i) {
      if (warnings[i].find("totalMoney") == std::string::npos) continue;
      ++saying;
      if (c.said) {
        EXPECT_NE(warnings[i].find(c.said), std::string::npos) << warnings[i];
      }
      EXPECT_EQ(warnings[i].find('\x1b'), std::string::npos) << "the text is escaped";
    }
    EXPECT_EQ(saying, c.said ? 2 : 0) << "one from each label";
  }
}

TEST_F(GarageTest, BuyingTakesExactlyThePriceAndOneCoinShortChangesNothing) {
  frontend::GarageSelection* g = OpenGarage();
  g->OnNext();
  const int price = g->carCosts[1];
  ASSERT_GT(price, 0);

  store().SetInt("totalMoney", price - 1);
  const Shown before = Now();
  g->CheckBuy();
  Shown refused = before;
  refused.refusal = true;
  EXPECT_EQ(Now(), refused);
  g->NotEnoughMoneyOkButtonClick();
  EXPECT_EQ(Now(), before);

  store().SetInt("totalMoney", price);
  const std::string menuCoins = menu()->totalmoneyText->text;
  g->CheckBuy();
  EXPECT_EQ(Now(), (Shown{false, false, true, false, 0, 2, "0", "unlocked"}));
  EXPECT_EQ(menu()->totalmoneyText->text, menuCoins) << "the menu's own label is not refreshed";

  // Stepping away and back shows the bought bike as any owned one; the just-bought button
  // is never hidden again.
  g->OnNext();
  g->OnPrev();
  EXPECT_EQ(Now(), (Shown{false, true, true, false, 0, 2, "0", "unlocked"}));

  // A bike already owned is not sold twice, whatever the coins.
  store().SetInt("totalMoney", 100000);
  const Shown owned = Now();
  g->CheckBuy();
  Shown refusedOwned = owned;
  refusedOwned.refusal = true;
  EXPECT_EQ(Now(), refusedOwned);
}

TEST_F(GarageTest, ABoughtBikeIsTheOneOnShowOnTheNextVisit) {
  frontend::GarageSelection* g = OpenGarage();
  g->OnNext();
  g->OnNext();
  store().SetInt("totalMoney", g->carCosts[2]);
  g->CheckBuy();
  ASSERT_EQ(store().GetInt("selectedCar"), 3);
  g = OpenGarage();
  ExpectShowing(2);
  EXPECT_TRUE(g->SelectButton->activeSelf());
  EXPECT_FALSE(g->playBtn->activeSelf());
}

TEST_F(GarageTest, PlayStoresTheBikeOnShowAndGoesThroughLoadingToTheRace) {
  frontend::GarageSelection* g = OpenGarage();
  g->OnPrev();
  g->LoadGame();
  EXPECT_EQ(store().GetInt("selectedCar"), g->BikeCount()) << "the last bike, counted from 1";
  FramesUntil("Loading");
  EXPECT_EQ(frontend::Loading::nextlevel, "InGameNew");
  FramesUntil("InGameNew");
  Frames(1);
  ASSERT_EQ(RaceStandIn::entries.size(), 1u);
  EXPECT_EQ(RaceStandIn::entries[0].car, 15);
}

TEST_F(GarageTest, TheGarageShowsTheBikesOfTheTableItIsBuiltWith) {
  static const std::string names[] = {"Alpha", "Beta", "Gamma"};
  static const frontend::GarageBike three[] = {
      {names[0], 0, engine::Vec4(1), engine::Vec4(1), 100, 10, 10},
      {names[1], 750, engine::Vec4(1), engine::Vec4(1), 200, 20, 20},
      {names[2], 3000, engine::Vec4(1), engine::Vec4(1), 300, 30, 30},
  };
  engine.scenes().AddScene("SmallMenu", [] { frontend::BuildMenuSceneWith(three); });
  store().SetInt("selectedCar", 5);
  const std::size_t warnings = Warnings().size();
  engine.LoadSceneNow("SmallMenu");
  Frames(1);
  menu()->ShowGarage();
  Frames(1);
  frontend::GarageSelection* g = garage();
  ASSERT_EQ(g->BikeCount(), 3);
  EXPECT_EQ(g->carCosts, (std::vector<int>{0, 750, 3000}));
  EXPECT_EQ(Warnings().size(), warnings + 1) << "a stored bike beyond the list";
  ExpectShowing(0);
  g->OnPrev();
  ExpectShowing(2);
  auto* name = engine::FindByPathIncludingInactive("MenuCanvas/GaragePage/CarSpec2/Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<engine::Text>()->text, "Gamma");
  EXPECT_EQ(g->allBikes[2]->name(), "Gamma");
}

TEST_F(GarageTest, TheRefusalSpringsInAndItsButtonCanBeTappedOnceItHasGrown) {
  frontend::GarageSelection* g = OpenGarage();
  g->OnNext();
  store().SetInt("totalMoney", 0);
  g->CheckBuy();
  auto* entrance = g->notEnoughMoneyPanel->GetComponent<frontend::PopUpTweens>();
  ASSERT_NE(entrance, nullptr);
  ASSERT_EQ(entrance->tweenPopUpObjects.size(), 1u);
  ASSERT_EQ(entrance->tweenButtonObjects.size(), 1u);
  GameObject* box = entrance->tweenPopUpObjects[0];
  GameObject* ok = entrance->tweenButtonObjects[0];
  EXPECT_EQ(ok->name(), "OkButton");
  EXPECT_EQ(ok->transform().parent(), &box->transform());

  // At double size and nothing at first: the button is out of a finger's reach.
  Frames(1);
  EXPECT_FLOAT_EQ(box->transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(ok->transform().localScale().x, 0.0f);
  engine::UiNode node;
  ASSERT_TRUE(engine::LayoutOf(*ok, &node));
  EXPECT_NE(engine::UiTargetAt(node.screen.centre()), ok);

  Frames(60);
  EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(ok->transform().localScale().x, 1.0f);
  Tap(ok->Path());
  EXPECT_FALSE(g->notEnoughMoneyPanel->activeSelf());
}

}  // namespace
}  // namespace menu_test
