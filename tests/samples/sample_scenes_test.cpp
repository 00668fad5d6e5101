// The framework's demonstration pages walked as a player would, by their buttons: the sample
// balance, the level carried into the in-game page, the locked buttons, the doubled reward,
// the continue offer and the level-failed page.
#include <climits>
#include <string>

#include "engagement/continue_offer/pre_lf_page.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect.h"
#include "frontend/loading/scene_names.h"
#include "monetisation/monetisation_fixture.h"
#include "samples/reminder_plan_page.h"
#include "samples/sample_pages.h"
#include "scenes/sample_scenes.h"
#include "services/notifications/notification_controller.h"

namespace monetisation_test {
namespace {

using platform::AdFormat;
using platform::ScriptedAdSdk;
namespace scene_name = frontend::scene_name;

// Registers the sample scenes next to the framework's own, lets the start-up finish, and then
// gives the tests a player's hands and eyes: Load() opens a page, Press() taps a button, Label()
// reads a text. NextVideo() decides how the coming rewarded video ends, so it has to be called
// before the press that shows it.
struct SampleScenesTest : FrameworkTest {
  SampleScenesTest() {
    // The level is static and would carry over from an earlier test; it is reset here and once
    // more in the destructor.
    samples::InGameSample::CurrentLvl = 0;
    engine.scenes().AddScene(std::string(scene_name::kMenuSample), scenes::BuildMenuSampleScene);
    engine.scenes().AddScene(std::string(scene_name::kLevelSelectionSample),
                             scenes::BuildLevelSelectionSampleScene);
    engine.scenes().AddScene(std::string(scene_name::kUpgradeSample),
                             scenes::BuildUpgradeSampleScene);
    engine.scenes().AddScene(std::string(scene_name::kInGameSample),
                             scenes::BuildInGameSampleScene);
    engine.scenes().AddScene(std::string(scene_name::kPushController),
                             scenes::BuildPushControllerScene);
    Launch();
    // The start-up goes on to the front end by itself; the samples are walked after that.
    for (int i = 0; i < 400 && ActiveScene() != "Next"; ++i) Step(kFrame);
    EXPECT_EQ(ActiveScene(), "Next");
  }
  ~SampleScenesTest() override { samples::InGameSample::CurrentLvl = 0; }

  // A requested scene is not active at once, hence the two frames before the check. ASSERT macros
  // need a function returning void, and a failure leaves only this function, not the calling test.
  void Load(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
    Step(kFrame * 2);
    ASSERT_EQ(ActiveScene(), scene);
  }
  // Taps the named button of the open scene; answers whether it did anything.
  static bool Press(std::string_view path) {
    // A short name will do while it is unique; where several pages have a button of the same name,
    // tests pass the full path. A missing button fails the test, while a locked one merely answers
    // false, so tests can check for the lock.
    engine::GameObject* o = engine::GameObject::Find(path);
    EXPECT_NE(o, nullptr) << path;
    engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
    EXPECT_NE(b, nullptr) << path;
    return b && b->Click();
  }
  static std::string Label(std::string_view path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    EXPECT_NE(o, nullptr) << path;
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // The placeholder lets the caller's comparison fail with a readable text instead of reading
    // through a null pointer.
    return t ? t->text : "<none>";
  }
  void NextVideo(ScriptedAdSdk::Ending ending) {
    ScriptedAdSdk::Show show;
    show.ending = ending;
    sdk->ScriptShows(AdFormat::Rewarded, {show});
  }
  // Walks from the level selection to the in-game page with the buttons unlocked.
  void EnterLevel(int level) {
    Load(scene_name::kLevelSelectionSample);
    ASSERT_TRUE(Press("Level" + std::to_string(level) + "Btn"));
    Step(kFrame * 2);
    ASSERT_EQ(ActiveScene(), scene_name::kUpgradeSample);
    ASSERT_TRUE(Press("Car2Btn"));
    Step(kFrame * 2);
    ASSERT_EQ(ActiveScene(), scene_name::kInGameSample);
    // The in-game buttons unlock 3 s after the page starts, so 3.1 s leaves them usable.
    Step(3.1);
  }
  // Accepts null and answers false for it. It looks at the page's own active flag, not at its
  // parents'.
  static bool Shown(engine::Behaviour* page) { return page && page->gameObject()->activeSelf(); }
};

TEST_F(SampleScenesTest, AFreshInstallShowsAHundredCoinsAndARewardedVideoAddsAThousand) {
  Load(scene_name::kMenuSample);
  EXPECT_EQ(Label("MenuSample/CoinsTxt"), "Coins:100");
  EXPECT_EQ(CountLogged("RunActions pageType=Menu"), 1);

  // The unrewarded video comes first, while the balance is still 100, so a coin paid for merely
  // watching would show.
  NextVideo(ScriptedAdSdk::Ending::HiddenWithoutReward);
  ASSERT_TRUE(Press("WatchVideoBtn"));
  Step(1.0);
  EXPECT_EQ(Label("MenuSample/CoinsTxt"), "Coins:100");
  EXPECT_FALSE(PopupShown());

  NextVideo(ScriptedAdSdk::Ending::RewardThenHidden);
  ASSERT_TRUE(Press("WatchVideoBtn"));
  Step(1.0);
  EXPECT_EQ(Label("MenuSample/CoinsTxt"), "Coins:1100");
  // The starting 100 plus the 1000 of the one rewarded video.
  EXPECT_EQ(Store().GetInt("MyCoins", 0), 1100);
  EXPECT_EQ(Coins(), 0) << "the game's own balance is apart from the sample's";
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->RewardDesc->text, "Your reward 1000 Coins");
  EXPECT_EQ(Popup()->Desc->text, "Thank you for Watching!");
}

TEST_F(SampleScenesTest, TheChosenLevelReachesTheInGamePageWhoseButtonsWaitThreeSeconds) {
  Load(scene_name::kMenuSample);
  ASSERT_TRUE(Press("PlayBtn"));
  Step(kFrame * 2);
  ASSERT_EQ(ActiveScene(), scene_name::kLevelSelectionSample);
  ASSERT_TRUE(Press("Level3Btn"));
  Step(kFrame * 2);
  ASSERT_EQ(ActiveScene(), scene_name::kUpgradeSample);
  EXPECT_EQ(samples::InGameSample::CurrentLvl, 3);
  ASSERT_TRUE(Press("Car1Btn"));
  Step(kFrame * 2);
  ASSERT_EQ(ActiveScene(), scene_name::kInGameSample);
  EXPECT_EQ(Label("LvlNo"), "Level3");
  EXPECT_EQ(CountLogged("RunActions pageType=InGame"), 1);

  // With the two frames already run this stays below 3 s; the further 0.5 s makes about 3.2 s and
  // passes it.
  Step(2.7);  // just short of 3 s since the page started
  // The button exists and is found; false means that the tap did nothing.
  EXPECT_FALSE(Press("LCBtn"));
  EXPECT_FALSE(Press("LFBtn"));
  EXPECT_FALSE(Shown(samples::LevelCompleteSample::instance));
  Step(0.5);
  EXPECT_TRUE(Press("LCBtn"));
  EXPECT_TRUE(Shown(samples::LevelCompleteSample::instance));
}

TEST_F(SampleScenesTest, BackButtonsLeadUpTheChain) {
  Load(scene_name::kUpgradeSample);
  ASSERT_TRUE(Press("BackBtn"));
  Step(kFrame * 2);
  ASSERT_EQ(ActiveScene(), scene_name::kLevelSelectionSample);
  ASSERT_TRUE(Press("BackBtn"));
  Step(kFrame * 2);
  EXPECT_EQ(ActiveScene(), scene_name::kMenuSample);
}

TEST_F(SampleScenesTest, DoubleRewardVideosDoubleOnlyWhenRewardedAndNextRaisesTheLevel) {
  EnterLevel(3);
  ASSERT_TRUE(Press("LCBtn"));
  EXPECT_EQ(Label("InGameSample/LevelCompleteSample/Box/Message"), "Reward:1000");
  EXPECT_EQ(CountLogged("RunActions pageType=LC"), 1);

  NextVideo(ScriptedAdSdk::Ending::HiddenWithoutReward);
  ASSERT_TRUE(Press("WatchVideoDoubleRewardBtn"));
  Step(1.0);
  EXPECT_EQ(Label("InGameSample/LevelCompleteSample/Box/Message"), "Reward:1000");
  // Each rewarded video doubles what is shown, 1000 to 2000 to 4000. The ending is scripted anew
  // before each press.
  for (int i = 0; i < 2; ++i) {
    NextVideo(ScriptedAdSdk::Ending::RewardThenHidden);
    ASSERT_TRUE(Press("WatchVideoDoubleRewardBtn"));
    Step(1.0);
  }
  EXPECT_EQ(Label("InGameSample/LevelCompleteSample/Box/Message"), "Reward:4000");
  // The default of 100 is the sample's starting balance, so the check holds whether or not the key
  // has been written yet.
  EXPECT_EQ(Store().GetInt("MyCoins", 100), 100) << "the reward is shown, not paid";

  ASSERT_TRUE(Press("NextBtn"));
  Step(kFrame * 2);
  ASSERT_EQ(ActiveScene(), scene_name::kInGameSample);
  EXPECT_EQ(samples::InGameSample::CurrentLvl, 4);
  EXPECT_EQ(Label("LvlNo"), "Level4");
  Step(3.1);
  ASSERT_TRUE(Press("LCBtn"));
  EXPECT_EQ(Label("InGameSample/LevelCompleteSample/Box/Message"), "Reward:1000")
      << "a new level, a new reward";

  ASSERT_TRUE(Press("RetryBtn"));
  Step(kFrame * 2);
  EXPECT_EQ(Label("LvlNo"), "Level4") << "retry keeps the level";
  Step(3.1);
  ASSERT_TRUE(Press("LCBtn"));
  // Closing leads to the menu but, unlike Next, leaves the level alone: it is still 4 below.
  ASSERT_TRUE(Press("CloseBtn"));
  Step(kFrame * 2);
  EXPECT_EQ(ActiveScene(), scene_name::kMenuSample);
  EXPECT_EQ(samples::InGameSample::CurrentLvl, 4);
}

TEST_F(SampleScenesTest, ALevelOutsideTheButtonsIsClampedWithAWarning) {
  struct Case {
    int asked;
    int used;
    bool warned;
  };
  // Levels 1 to 10 have buttons. Anything lower becomes 1 and anything higher becomes 10, each
  // with one warning; the two ends themselves pass silently.
  for (const Case c :
       {Case{0, 1, true}, Case{-7, 1, true}, Case{11, 10, true}, Case{INT_MAX, 10, true},
        Case{INT_MIN, 1, true}, Case{10, 10, false}, Case{1, 1, false}}) {
    SCOPED_TRACE(c.asked);
    // Opened again for each case, because choosing a level leads away from this page.
    Load(scene_name::kLevelSelectionSample);
    ClearLog();
    // Called directly, since no button carries a number outside the range.
    samples::LevelSelectionSample::instance->LevelClick(c.asked);
    EXPECT_EQ(samples::InGameSample::CurrentLvl, c.used);
    EXPECT_EQ(CountLogged("is not one of the buttons"), c.warned ? 1 : 0);
  }
}

TEST_F(SampleScenesTest, AddCoinsShowsTheBalanceAndNeverWraps) {
  Load(scene_name::kLevelSelectionSample);
  ASSERT_TRUE(Press("AddCoinsBtn"));
  EXPECT_EQ(Label("LevelSelectionSample/CoinsTxt"), "Coins:200");
  // 200 plus the largest int would overflow, so the balance stops at the largest int.
  samples::LevelSelectionSample::instance->AddCoins(INT_MAX);
  EXPECT_EQ(Store().GetInt("MyCoins", 0), INT_MAX);
  // Another page shows the same sum, which proves that the balance travels through the store and
  // not through the page that changed it.
  Load(scene_name::kUpgradeSample);
  EXPECT_EQ(Label("UpgradeSample/CoinsTxt"), "Coins:" + std::to_string(INT_MAX));
  // It takes two calls to reach the lower limit: the largest int plus the smallest is -1, and only
  // the second addition would go below the smallest int.
  samples::UpgradeSample::instance->AddCoins(INT_MIN);
  samples::UpgradeSample::instance->AddCoins(INT_MIN);
  EXPECT_EQ(Store().GetInt("MyCoins", 0), INT_MIN);
}

TEST_F(SampleScenesTest, TheContinueOfferSaysYouCrashedAndIsReportedEachTimeItOpens) {
  EnterLevel(2);
  // The instance is available although the page is still hidden.
  engagement::PreLFPage* offer = engagement::PreLFPage::instance;
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(Shown(offer));
  // Clears the reports of entering the level, so that the count in the loop equals the number of
  // openings.
  ClearLog();
  for (int time = 1; time <= 2; ++time) {
    ASSERT_TRUE(Press("LFBtn"));
    EXPECT_TRUE(Shown(offer));
    EXPECT_EQ(offer->Desc->text, "You Crashed");
    EXPECT_TRUE(offer->WatchToContinueBtn->activeSelf());
    // Checked before any further frame runs, so on the second round it shows that the growth
    // starts from zero again.
    EXPECT_EQ(offer->CloseBtn->transform().localScale().x, 0.0f) << "the close button regrows";
    EXPECT_EQ(CountLogged("RunActions pageType=PreLF"), time);
    // Nothing steps the engine after this call, so only its immediate effect is checked: the offer
    // closes and the failed page does not open.
    offer->WatchVideoBtnClick();
    EXPECT_FALSE(Shown(offer));
    EXPECT_FALSE(Shown(samples::LevelFailSample::instance));
  }
  EXPECT_EQ(CountLogged("RunActions pageType=LF"), 0);

  ASSERT_TRUE(Press("LFBtn"));
  // The full path is needed because the level-complete page has a "CloseBtn" too. Declining the
  // offer is what finally opens the failed page and its report.
  ASSERT_TRUE(Press("InGameSample/PreLFPage/Box/CloseBtn"));
  EXPECT_FALSE(Shown(offer));
  EXPECT_TRUE(Shown(samples::LevelFailSample::instance));
  EXPECT_EQ(CountLogged("RunActions pageType=LF"), 1);
}

TEST_F(SampleScenesTest, WatchingToContinueResumesTheRaceOnlyWhenRewarded) {
  EnterLevel(5);
  engagement::PreLFPage* offer = engagement::PreLFPage::instance;

  NextVideo(ScriptedAdSdk::Ending::RewardThenHidden);
  ASSERT_TRUE(Press("LFBtn"));
  ASSERT_TRUE(Press("WatchToContinueBtn"));
  // Time for the scripted video to run to its end and for its result to reach the offer.
  Step(1.0);
  EXPECT_FALSE(Shown(offer));
  EXPECT_FALSE(Shown(samples::LevelFailSample::instance));
  EXPECT_EQ(ActiveScene(), scene_name::kInGameSample);
  EXPECT_TRUE(Press("LFBtn")) << "the race page stays usable";
  EXPECT_TRUE(Shown(offer));

  // The same offer with the other ending: without the reward, closing the video counts as
  // declining, and the failed page opens.
  NextVideo(ScriptedAdSdk::Ending::HiddenWithoutReward);
  ASSERT_TRUE(Press("WatchToContinueBtn"));
  Step(1.0);
  EXPECT_FALSE(Shown(offer));
  EXPECT_TRUE(Shown(samples::LevelFailSample::instance));
  // The full path picks this page's button, as the level-complete page has a "RetryBtn" as well.
  ASSERT_TRUE(Press("InGameSample/LevelFailSample/Box/RetryBtn"));
  Step(kFrame * 2);
  EXPECT_EQ(Label("LvlNo"), "Level5");
  EXPECT_FALSE(Shown(samples::LevelFailSample::instance));
}

// Where the popups have come to rest, no button covers what the popup says.
TEST_F(SampleScenesTest, WhatThePopupsSayIsClearOfTheirButtons) {
  // Takes the screen rectangle of the message and of each button found under the box, and demands
  // that no pair overlaps. Its ASSERTs leave only the lambda, so a failure on one popup still lets
  // the next be checked.
  const auto expectClear = [](std::string_view box, std::string_view label) {
    SCOPED_TRACE(label);
    engine::GameObject* message = engine::GameObject::Find(label);
    ASSERT_NE(message, nullptr);
    const auto said = engine::UiScreenRectOf(*message);
    ASSERT_TRUE(said);
    for (engine::Button* button :
         engine::GameObject::Find(box)->GetComponentsInChildren<engine::Button>()) {
      const auto covers = engine::UiScreenRectOf(*button->gameObject());
      ASSERT_TRUE(covers);
      EXPECT_TRUE(engine::Rect::Intersect(*said, *covers).empty()) << button->gameObject()->Path();
    }
  };
  EnterLevel(3);
  ASSERT_TRUE(Press("LCBtn"));
  // Lets the popup's animation finish first, as rectangles measured midway would not be the ones a
  // player reads.
  Step(1.0);
  expectClear("InGameSample/LevelCompleteSample/Box",
              "InGameSample/LevelCompleteSample/Box/Message");
  ASSERT_TRUE(Press("RetryBtn"));
  // Retry opens the in-game page anew and its buttons lock again, so this wait covers both the
  // load and the 3 s.
  Step(3.2);
  ASSERT_TRUE(Press("LFBtn"));
  Step(1.5);
  expectClear("InGameSample/PreLFPage/Box", "InGameSample/PreLFPage/Box/Message");
}

TEST_F(SampleScenesTest, TheRemindersPageShowsThePlanAndLeadsBackToTheMenu) {
  using services::NotificationController;
  engine::GameObject* plannerObject = engine::GameObject::Create("NotificationController");
  // Without this the planner would go with the current scene when the menu loads, and the page
  // would have no plan to show.
  engine::GameObject::DontDestroyOnLoad(plannerObject);
  auto* planner = plannerObject->AddComponent<NotificationController>();
  // A first plan: the whole series of three, a day apart, from now.
  planner->duration = 24;
  planner->TotalNotivationsCount = 3;
  planner->LocalNotifications = {"Ride again", "New track"};
  // Starting at index 0 of two texts, the first reminder takes the text after it, so the order is
  // "New track", "Ride again", "New track".
  planner->NotificationIndex = 0;
  planner->GetTimeNSetNotification();
  // Taken after the plan is made: the three reminders are due 24, 48 and 72 hours from this time.
  const platform::DateTime from = NotificationController::lasttime;

  Load(scene_name::kMenuSample);
  ASSERT_TRUE(Press("PushBtn")) << "the menu reaches the plan through the ad manager's GoToPush";
  Step(kFrame * 2);
  ASSERT_EQ(ActiveScene(), scene_name::kPushController);
  EXPECT_EQ(Label("PushController/Summary"), "3 reminders still due, every 24 h");
  EXPECT_EQ(Label("PushController/Reminder1"), from.AddHours(24).ToShortText() + "  New track");
  EXPECT_EQ(Label("PushController/Reminder2"), from.AddHours(48).ToShortText() + "  Ride again");
  EXPECT_EQ(Label("PushController/Reminder3"), from.AddHours(72).ToShortText() + "  New track");
  EXPECT_EQ(engine::GameObject::Find("PushController/Reminder4"), nullptr) << "unused rows hide";

  // More than the page has rows, then nothing due.
  auto* page = engine::GameObject::FindObjectOfType<samples::ReminderPlanPage>();
  ASSERT_NE(page, nullptr);
  // Set directly, without planning again, so the page has to be told to redraw. It has 8 rows, so
  // the summary names all 12 and says how many are shown.
  planner->NoOfNotificationsToSet = 12;
  page->ShowPlan();
  EXPECT_EQ(Label("PushController/Summary"),
            "12 reminders still due, every 24 h (the first 8 shown)");
  EXPECT_NE(engine::GameObject::Find("PushController/Reminder8"), nullptr);
  planner->NoOfNotificationsToSet = 0;
  page->ShowPlan();
  EXPECT_EQ(Label("PushController/Summary"), "No reminders due");
  // A row from the earlier, longer plan must not stay visible once nothing is due.
  EXPECT_EQ(engine::GameObject::Find("PushController/Reminder1"), nullptr);

  ASSERT_TRUE(Press("BackBtn"));
  Step(kFrame * 2);
  EXPECT_EQ(ActiveScene(), scene_name::kMenuSample);
}

}  // namespace
}  // namespace monetisation_test
