// The rating popup: stars, the two answers, the reward, and the menu's rate button that greys
// out once the game is rated.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engagement/prompts/rate_btn_handler.h"
#include "platform/android/application.h"
#include "prompt_fixture.h"

namespace engagement_test {
namespace {

using RatePageTest = PromptTest;

TEST_F(RatePageTest, OpenShowsAFreshPopupWithTheConfiguredTextOnlyWhenThereIsOne) {
  // An empty text means none is configured, and the scene's own text must stay.
  ads->RateDesc = "";
  rate->Open();
  EXPECT_TRUE(rate->gameObject()->activeSelf());
  EXPECT_EQ(Stars(), "00000");
  EXPECT_FALSE(rate->RateBtn->activeSelf());
  EXPECT_FALSE(rate->ThankYouBtn->activeSelf());
  EXPECT_EQ(rate->Desc->text, "from the scene");
  // The panel springs in from 1000 above its place.
  EXPECT_FLOAT_EQ(rate->PopUp->transform().localPosition().y, 1000.0f);
  Step(0.5);
  EXPECT_NEAR(rate->PopUp->transform().localPosition().y, 0.0f, 1e-3f);

  // Four stars fill the row and bring up the rate button, which gives the second Open something to
  // clear.
  rate->StarClick(4);
  ads->RateDesc = "Love it?";
  rate->Open();
  EXPECT_EQ(Stars(), "00000");  // the last showing's stars are gone
  EXPECT_FALSE(rate->RateBtn->activeSelf());
  EXPECT_EQ(rate->Desc->text, "Love it?");
}

TEST_F(RatePageTest, StarsFillUpToTheTapAndOfferTheAnswerForTheirCount) {
  // The taps of one case are made in order on a single showing.
  struct Case {
    std::vector<int> taps;
    const char* stars;
    bool rateOffered;
  };
  const Case cases[] = {
      {{3}, "11100", false},
      {{4}, "11110", true},
      {{5}, "11111", true},
      {{1}, "10000", false},
      {{5, 2}, "11111", false},  // a lower tap leaves the higher stars
                                 // filled
      {{2, 4}, "11110", true},
      {{0}, "00000", false},  // out of range: nothing to fill, never past
                              // the five
      {{-7}, "00000", false},
      {{9}, "11111", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.taps));
    rate->Open();
    for (int tap : c.taps) rate->StarClick(tap);
    EXPECT_EQ(Stars(), c.stars);
    // The answer follows the last tap alone, with four stars as the threshold, whatever the row
    // shows. For {5, 2} all five stars stay filled, yet thanks are offered; for {2, 4} the thanks
    // give way to the rate button.
    EXPECT_EQ(rate->RateBtn->activeSelf(), c.rateOffered);
    EXPECT_EQ(rate->ThankYouBtn->activeSelf(), !c.rateOffered);
  }
}

TEST_F(RatePageTest, ThankYouMarksTheGameRatedWithoutStoreOrCoins) {
  ads->RateCoins = 50;
  // Level 3 is listed as a rating level, so the refusal at the end comes from the stored answer
  // and not from the level.
  ads->RatingPopInLevels = {3};
  rate->Open();
  rate->StarClick(2);
  rate->ThankYouClick();
  EXPECT_EQ(Store().GetString("IsRated"), "true");
  EXPECT_FALSE(rate->gameObject()->activeSelf());
  EXPECT_TRUE(Opened().empty());
  // Longer than the two seconds the rate button's reward takes, so a payment would have arrived by
  // now.
  Step(3.0);
  EXPECT_EQ(Coins(), 0);
  // The ad manager offers it no more.
  EXPECT_FALSE(ads->CheckAndDisplayPopUp(3));
}

TEST_F(RatePageTest, RateOpensTheStorePageAndPaysTheConfiguredCoinsTwoSecondsLater) {
  struct Case {
    int coins;
    int paid;
  };
  // A negative amount pays nothing, just like zero, and takes no coins away.
  for (const Case c : {Case{50, 50}, Case{0, 0}, Case{-20, 0}}) {
    SCOPED_TRACE(c.coins);
    // The cases share one fixture, so the coins and the reward popup of the case before are
    // cleared first.
    Store().SetInt("totalMoney", 0);
    Popup()->Close();
    ads->RateCoins = c.coins;
    rate->Open();
    rate->StarClick(5);
    rate->RateClick();
    EXPECT_EQ(Store().GetString("IsRated"), "true");
    EXPECT_FALSE(rate->gameObject()->activeSelf());
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().back(), "market://details?id=" + platform::android::ApplicationIdentifier());
    // The two steps bracket the delay: nothing has happened at 1.9 s, and the reward is there at
    // 2.1 s.
    Step(1.9);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(PopupShown());
    Step(0.2);
    EXPECT_EQ(Coins(), c.paid);
    EXPECT_EQ(PopupShown(), c.paid > 0);
    if (c.paid > 0) {
      EXPECT_EQ(Popup()->Desc->text, "Thank you for Rating!");
    }
  }
}

TEST_F(RatePageTest, TheSuccessEventReachesEachSubscriberAndSurvivesOneLeavingWhileRaised) {
  auto& event = RatePage::RateSuccessCallBack;
  std::vector<std::string> calls;
  // Declared ahead so that the first subscriber can capture it by reference; its real value is
  // assigned below, before the event is raised.
  engagement::RateSuccessCheck::Token second = 0;
  engagement::RateSuccessCheck::Token first = event.Add([&] {
    calls.push_back("first");
    event.Remove(first);   // leaves while being raised
    event.Remove(second);  // and takes the next one out before its turn
  });
  second = event.Add([&] { calls.push_back("second"); });
  const auto third = event.Add([&] { calls.push_back("third"); });
  rate->Open();
  rate->ThankYouClick();
  // The first subscriber still finishes its call after removing itself, the second is skipped
  // although it was there when the raise began, and the third is still reached.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  rate->Open();
  // Both answers raise the same event, and the removals from the earlier raise still hold.
  rate->RateClick();
  EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
  event.Remove(third);
  EXPECT_FALSE(event.HasSubscribers());
}

// The menu's rate button on a page of its own.
struct RateButtonTest : PromptTest {
  // Each call points button at the newest one. The frame at the end lets the handler start before
  // the test goes on.
  engine::GameObject* MakeButton(engine::GameObject* parent = nullptr) {
    engine::GameObject* object =
        engine::GameObject::Create("RateButton", parent ? &parent->transform() : nullptr);
    button = object->AddComponent<engine::Button>();
    object->AddComponent<engagement::RateBtnHandler>();
    Step(kFrame);  // first run
    return object;
  }
  engine::Button* button = nullptr;
};

TEST_F(RateButtonTest, OpensThePopupAndGreysOutAtOnceWhenItIsAnswered) {
  MakeButton();
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(button->Click());
  EXPECT_TRUE(rate->gameObject()->activeSelf());
  rate->StarClick(1);
  rate->ThankYouClick();
  // No frame is stepped after the answer: the event reaches the handler within the click itself.
  EXPECT_FALSE(button->interactable);
}

TEST_F(RateButtonTest, AHiddenButtonPicksTheAnswerUpWhenItNextStarts) {
  engine::GameObject* page = engine::GameObject::Create("MenuPage");
  engine::GameObject* object = MakeButton(page);
  page->SetActive(false);  // the player is elsewhere: the button no longer listens
  rate->Open();
  rate->RateClick();
  // The hidden button missed the event and still looks usable.
  EXPECT_TRUE(button->interactable);
  engine::GameObject::Destroy(object);
  page->SetActive(true);
  // A new button stands in for the menu being entered again. Its handler was not there for the
  // event, so it can only learn of the rating from what was stored, when it starts.
  MakeButton(page);
  EXPECT_FALSE(button->interactable);
  // A greyed button refuses the click, and Click reports that by returning false.
  EXPECT_FALSE(button->Click());
}

}  // namespace
}  // namespace engagement_test
