// From the start to the menu: the welcome gift on the first start only, the menu once per run
// after the wait for its ad image, and the loading overlay until the menu is there.
#include <string>

#include "engine/ui/button.h"
#include "monetisation/session_count.h"
#include "monetisation_fixture.h"

namespace monetisation_test {
namespace {

// FirstStart tells the fixture that no gift has been taken yet; LaterStart keeps the fixture's
// default.
struct FirstStart : FrameworkTest {
  FirstStart() : FrameworkTest(/*giftTaken=*/false) {}
};
struct LaterStart : FrameworkTest {};

// A null object counts as hidden, so a negative check also passes when the object does not exist.
bool Shown(const engine::GameObject* o) {
  return o && o->activeSelf();
}

TEST_F(FirstStart, TheGiftIsOfferedAndCountsAsGivenBeforeItIsClaimed) {
  Launch();
  EXPECT_TRUE(GiftShown());
  EXPECT_FALSE(Shown(ads->Loading));
  EXPECT_EQ(Store().GetString("IsGotWelcomeGift"), "true");
  EXPECT_EQ(CountLogged("------Give welcome gift"), 1);
  // The page starts 1000 units above its resting place and must have arrived at the origin half a
  // second later.
  EXPECT_EQ(Gift()->PopUp->transform().localPosition(), engine::Vec3(0.0f, 1000.0f, 0.0f));
  Step(0.5);
  EXPECT_EQ(Gift()->PopUp->transform().localPosition(), engine::Vec3(0.0f));
  // Nothing moves on until the player claims.
  Step(20.0);
  EXPECT_EQ(ActiveScene(), "StartUp");
  EXPECT_TRUE(GiftShown());
}

TEST_F(FirstStart, AClaimPaysSilentlyOnceAndTheMenuFollowsAfterTheWait) {
  Launch();
  engine::Button* claim = Gift()->ClaimBtn->GetComponent<engine::Button>();
  EXPECT_TRUE(claim->Click());
  // The first click switches `interactable` off, and Click then answers false without paying
  // again: the balance stays at 500, not 1000.
  EXPECT_FALSE(claim->Click());  // a second tap before the page goes
  EXPECT_FALSE(claim->interactable);
  EXPECT_EQ(Coins(), 500);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(GiftShown());
  EXPECT_TRUE(Shown(ads->Loading));
  EXPECT_EQ(CountLogged("------OpenMenuScene"), 1);

  // 7.9 s and then 0.2 s more bracket the 8 s wait, which starts with the claim and not with the
  // launch.
  Step(7.9);
  EXPECT_EQ(ActiveScene(), "StartUp");
  Step(0.2);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_TRUE(ads->IsMenuLoaded);
  EXPECT_FALSE(Shown(ads->Loading));
  EXPECT_EQ(Coins(), 500);
}

TEST_F(FirstStart, ClosingWithoutClaimingPaysNothingAndStillGoesOn) {
  Launch();
  Gift()->Close();
  EXPECT_EQ(Coins(), 0);
  Step(8.1);
  EXPECT_EQ(ActiveScene(), "Next");
}

TEST_F(FirstStart, WithTheMenuImageAlreadyThereTheMenuOpensRightAfterTheClaim) {
  Launch();
  // The image is set before the claim, so the wait finds it there and 0.1 s is enough instead of 8
  // s.
  ads->menuAdImg = engine::Sprite::Named("menu-ad");
  Gift()->claimBtnClick();
  Step(0.1);
  EXPECT_EQ(ActiveScene(), "Next");
}

TEST_F(LaterStart, TheMenuOpensAfterEightSecondsUnderTheOverlay) {
  Launch();
  EXPECT_FALSE(GiftShown());
  EXPECT_TRUE(Shown(ads->Loading));
  Step(7.9);
  EXPECT_EQ(ActiveScene(), "StartUp");
  EXPECT_TRUE(Shown(ads->Loading));
  Step(0.2);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_FALSE(Shown(ads->Loading));
}

TEST_F(LaterStart, AnyTextUnderTheGiftKeyMeansTheGiftWasGiven) {
  // The value is neither "true" nor "false": the presence of a text decides, and the start must
  // not rewrite it.
  Store().SetString("IsGotWelcomeGift", "maybe");
  Launch();
  EXPECT_FALSE(GiftShown());
  EXPECT_EQ(Store().GetString("IsGotWelcomeGift"), "maybe");
  Step(8.1);
  EXPECT_EQ(ActiveScene(), "Next");
}

TEST_F(LaterStart, OnlyTheFirstOpeningToFinishLoadsTheMenu) {
  Launch();
  // This second routine runs beside the 8 s one begun by the launch, and it ends first, at 3 s.
  ads->StartOpenMenuScene(3.0f, true);
  Step(3.1);
  EXPECT_EQ(ActiveScene(), "Next");
  // Moving on to another scene makes a repeated menu load visible, since it would bring "Next"
  // back. The steps so far add up to 3.2 s, so the next 6 s carry the clock past 8 s.
  engine::SceneManager::LoadScene(2);
  Step(0.1);
  EXPECT_EQ(ActiveScene(), "Other");
  Step(6.0);  // the 8 s routine ends and finds the menu already requested
  EXPECT_EQ(ActiveScene(), "Other");
  ads->LoadFirstScene();  // later calls change nothing either
  // 9 s outlasts a fresh 8 s wait, had LoadFirstScene started one.
  Step(9.0);
  EXPECT_EQ(ActiveScene(), "Other");
}

TEST_F(LaterStart, TheOverlayGoesOnlyWhenTheSceneAtPositionOneHasLoaded) {
  Launch();
  // Loading some other scene must leave the overlay up; the load of position 1 takes it down, even
  // though the 8 s wait has not ended.
  engine::SceneManager::LoadScene(2);
  Step(0.1);
  EXPECT_EQ(ActiveScene(), "Other");
  EXPECT_TRUE(Shown(ads->Loading));
  engine::SceneManager::LoadScene(1);
  Step(0.1);
  EXPECT_FALSE(Shown(ads->Loading));
}

TEST_F(LaterStart, EachStartIsCountedOnceAndTheFrameworkSurvivesTheMenu) {
  // A stored 9 tells counting on from starting afresh: the launch makes it 10, and loading the
  // menu must not make it 11.
  Store().SetInt("SessionCount", 9);
  Launch();
  EXPECT_EQ(Store().GetInt("SessionCount"), 10);
  EXPECT_EQ(ads->gameObject()->name(), "AdManager");
  EXPECT_EQ(ads->AdIndexAtRAdsList, 0);
  EXPECT_EQ(ads->AdIndexAtVideoRAdsList, 0);
  Step(8.1);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_EQ(Store().GetInt("SessionCount"), 10);
  EXPECT_EQ(AdManager::instance, ads);
  EXPECT_NE(monetisation::CallbacksController::instance, nullptr);
  EXPECT_NE(monetisation::CoinsAddedPopUp::instance, nullptr);
}

// A negative number or a text is treated as 0 and then counted, so -4 and "7" both give 1 and log
// something. INT_MAX stays where it is, because adding one would overflow, and that happens
// without a log line.
TEST(SessionCount, AStoredCountThatIsNoCountStartsAgainFromZero) {
  struct Case {
    const char* name;
    void (*store)(platform::PreferenceStore&);
    int expected;
    bool warned;
  };
  const Case cases[] = {
      {"absent", [](platform::PreferenceStore&) {}, 1, false},
      {"zero", [](platform::PreferenceStore& s) { s.SetInt("SessionCount", 0); }, 1, false},
      {"nine", [](platform::PreferenceStore& s) { s.SetInt("SessionCount", 9); }, 10, false},
      {"negative", [](platform::PreferenceStore& s) { s.SetInt("SessionCount", -4); }, 1, true},
      {"a text", [](platform::PreferenceStore& s) { s.SetString("SessionCount", "7"); }, 1, true},
      {"the largest", [](platform::PreferenceStore& s) { s.SetInt("SessionCount", INT_MAX); },
       INT_MAX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own empty store. The previous one is held here and put back at the end of
    // the round, so no count leaks into the next case or test.
    auto previous = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
    c.store(platform::PreferenceStore::Current());
    std::uint64_t since = 0;
    // This call is made for the position it writes to `since`; the check below then sees just the
    // lines logged by the count itself.
    engine::LogLinesSince(0, &since);
    monetisation::CountApplicationStart();
    // The default of -1 tells a missing key from a stored number.
    EXPECT_EQ(platform::PreferenceStore::Current().GetInt("SessionCount", -1), c.expected);
    EXPECT_EQ(!engine::LogLinesSince(since, nullptr).empty(), c.warned);
    platform::PreferenceStore::SetCurrent(std::move(previous));
  }
}

}  // namespace
}  // namespace monetisation_test
