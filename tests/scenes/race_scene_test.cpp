// The race scene's wiring as a player meets it: the build list, the pages hidden until the
// race shows them, the on-screen controls reaching the raced bike, the minimap following it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engagement/prompts/rate_page.h"
#include "engagement/prompts/share_page.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/event_trigger.h"
#include "frontend/loading/scene_names.h"
#include "frontend/menu/garage_selection.h"
#include "frontend/popups/pop_up_tweens.h"
#include "monetisation/coins_added_pop_up.h"
#include "monetisation/welcome_gift_page.h"
#include "race/game_start_camera.h"
#include "race/mini_map_cam.h"
#include "scenes/bike_table.h"
#include "scenes/race_run.h"

namespace {

using engine::GameObject;
using scenes_test::RaceRun;

TEST(BuildList, StartUpGoesThroughTheLoadingScreenToTheMenuWithTheBikeTablesGarage) {
  RaceRun run;
  const engine::SceneManager& list = run.engine.scenes();
  ASSERT_EQ(list.sceneCountInBuildSettings(), 10);
  EXPECT_EQ(list.NameOf(1), "Loading");
  for (std::string_view name :
       {frontend::scene_name::kMenu, frontend::scene_name::kInGameNew,
        frontend::scene_name::kInGame, frontend::scene_name::kMenuSample,
        frontend::scene_name::kLevelSelectionSample, frontend::scene_name::kUpgradeSample,
        frontend::scene_name::kInGameSample, frontend::scene_name::kPushController}) {
    EXPECT_GE(list.BuildIndexOf(name), 2) << name;
  }
  run.engine.LoadSceneNow(0);
  // The start-up scene's survivors, and the way on to the menu: on a first start through the
  // welcome gift, then the wait for the menu ad image, which never comes here.
  ASSERT_NE(GameObject::Find("DovEdozizEvedazo"), nullptr);
  run.Frames(2);
  ASSERT_NE(monetisation::WelcomeGiftPage::instance, nullptr);
  ASSERT_TRUE(monetisation::WelcomeGiftPage::instance->gameObject()->activeInHierarchy());
  monetisation::WelcomeGiftPage::instance->claimBtnClick();
  ASSERT_TRUE(
      run.RunUntil([] { return engine::SceneManager::GetActiveScene().name == "Menu"; }, 15.0));
  EXPECT_EQ(GameObject::Find("Framework")->sceneHandle(), GameObject::kDontDestroyOnLoadScene);
  run.Frames(2);
  auto* garage = GameObject::FindObjectOfType<frontend::GarageSelection>(true);
  ASSERT_NE(garage, nullptr);
  ASSERT_EQ(garage->carCosts.size(), scenes::BikeTable().size());
  for (std::size_t i = 0; i < garage->carCosts.size(); ++i) {
    EXPECT_EQ(garage->carCosts[i], scenes::BikeTable()[i].price);
  }
}

TEST(RaceScene, BothRaceScenesOpenWithEveryPageWiredAndHidden) {
  for (const char* scene : {"InGameNew", "InGame"}) {
    SCOPED_TRACE(scene);
    RaceRun run;
    run.Open(2, 4, false, scene);
    run.Frames(1);
    race::GameManager* m = run.manager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mainCam, m->mainCamera);
    EXPECT_EQ(m->allBikes.size(), scenes::BikeTable().size());
    EXPECT_TRUE(m->allBikes[3]->activeSelf());
    EXPECT_EQ(m->target, &m->allBikes[3]->transform());
    for (GameObject* hidden :
         {m->watchVideoPopUp, m->helpImage, m->pausePage, m->winPopUp, m->loosePopUp,
          m->levelCompletePage, m->levelFailedPage, m->levelCompleteParticle, m->trainOverTakeTxt,
          m->bikeOverTakeTxt, m->allControls}) {
      ASSERT_NE(hidden, nullptr);
      EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    }
    for (GameObject* shown :
         {m->controls, m->overTakeText, m->miniMapCam, m->miniCam, m->trainCam}) {
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(shown->activeSelf()) << shown->name();
    }
    EXPECT_EQ(m->whichLeveltext->text, "Level 2");
    auto* start = m->mainCamera->GetComponent<race::GameStartCamera>();
    ASSERT_NE(start, nullptr);
    for (GameObject* picture : {start->count3, start->count2, start->count1, start->go}) {
      ASSERT_NE(picture, nullptr);
      EXPECT_FALSE(picture->activeSelf());
    }
    EXPECT_TRUE(start->skipButton->activeSelf());
  }
}

TEST(RaceScene, TheOnScreenControlsRideTheRacedBikeAndTheMinimapFollowsIt) {
  RaceRun run;
  run.Open(1, 2, false);
  ASSERT_TRUE(run.RunUntil([&] { return run.manager()->watchVideoPopUp->activeSelf(); }, 20.0));
  run.manager()->SkipWatchVideo();
  ASSERT_TRUE(run.RunUntil([&] { return run.bike()->inputEnabled; }, 10.0));
  EXPECT_TRUE(run.manager()->allControls->activeSelf());

  auto hold = [&](const char* name, bool down) {
    auto* control = GameObject::Find(std::string("RaceCanvas/AllControls/Controls/") + name);
    ASSERT_NE(control, nullptr) << name;
    auto* trigger = control->GetComponent<engine::EventTrigger>();
    (down ? trigger->onPointerDown : trigger->onPointerUp).Invoke(control);
  };
  const float z0 = run.bike()->transform()->position().z;
  hold("Accelerate", true);
  run.Run(3.0);
  EXPECT_GT(run.bike()->forwardSpeed(), 80.0f);
  hold("Accelerate", false);
  hold("SteerRight", true);
  run.Run(1.0);
  EXPECT_GT(run.bike()->transform()->forward().x, 0.05f);  // turned right
  hold("SteerRight", false);
  hold("Brake", true);
  run.Run(3.0);
  EXPECT_LT(std::abs(run.bike()->forwardSpeed()), 20.0f);
  hold("Brake", false);
  EXPECT_GT(run.bike()->transform()->position().z, z0 + 100.0f);

  // The minimap's camera keeps over the bike's arrow.
  auto* map = run.manager()->miniCam->GetComponent<race::MiniMapCam>();
  ASSERT_NE(map->target, nullptr);
  EXPECT_EQ(map->target->tag(), "PlayerArrow");
  EXPECT_TRUE(map->target->transform().IsChildOf(&run.bike()->gameObject()->transform()));
  const engine::Vec3 cam = run.manager()->miniCam->transform().position();
  const engine::Vec3 bike = run.bike()->transform()->position();
  EXPECT_NEAR(cam.x, bike.x, 10.0f);
  EXPECT_NEAR(cam.z, bike.z, 10.0f);
  EXPECT_TRUE(run.manager()->miniCam->GetComponent<engine::Camera>()->orthographic);
}

// Each popup of the race comes in the same way, the card at double size and each button at
// nothing, and is whole within a second of real time even while the race stands still: behind
// the pause page, the help picture and the boost offer, or a pause over a result page.
TEST(RaceScene, EveryPopupSpringsInEvenWhileTheRaceStandsStill) {
  struct Case {
    const char* page;
    std::vector<const char*> buttons;
    std::function<void(race::GameManager&)> show;
  };
  const Case cases[] = {
      {"PausePage",
       {"ResumeButton", "RetryButton", "HomeButton"},
       [](race::GameManager& m) { m.PauseGame(); }},
      {"HelpImage", {"CloseButton"}, [](race::GameManager& m) { m.ShowHelp(); }},
      {"WatchVideoPopUp",
       {"WatchVideoButton", "NoThanksButton"},
       [](race::GameManager& m) { m.ShowWatchVideo(); }},
      {"LevelCompletePage",
       {"ReplayButton", "ContinueButton"},
       [](race::GameManager& m) {
         m.levelCompletePage->SetActive(true);
         m.PauseGame();
       }},
      {"LevelFailedPage",
       {"ReplayButton", "HomeButton"},
       [](race::GameManager& m) {
         m.levelFailedPage->SetActive(true);
         m.PauseGame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    RaceRun run;
    run.Open(2, 0, false);
    run.Frames(1);
    race::GameManager* m = run.manager();
    ASSERT_NE(m, nullptr);
    c.show(*m);
    GameObject* page = GameObject::Find(c.page);
    ASSERT_NE(page, nullptr);
    auto* entrance = page->GetComponent<frontend::PopUpTweens>();
    ASSERT_NE(entrance, nullptr);
    ASSERT_EQ(entrance->tweenPopUpObjects.size(), 1u);
    GameObject* card = entrance->tweenPopUpObjects[0];
    ASSERT_EQ(entrance->tweenButtonObjects.size(), c.buttons.size());
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      GameObject* button = entrance->tweenButtonObjects[i];
      EXPECT_EQ(button->name(), c.buttons[i]);
      EXPECT_EQ(button->transform().parent(), &card->transform()) << c.buttons[i];
    }
    run.Frames(1);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 2.0f);
    for (GameObject* button : entrance->tweenButtonObjects) {
      EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.0f) << button->name();
    }
    run.Run(1.5);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);
    for (GameObject* button : entrance->tweenButtonObjects) {
      EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f) << button->name();
    }
  }
}

// The framework's popups over every scene, the welcome gift and the reward popup, come in like
// the race's: the box from double size, its buttons out of nothing, whole within a second.
TEST(StartUpScene, TheWelcomeGiftAndTheRewardPopupSpringIn) {
  RaceRun run;
  run.engine.LoadSceneNow(0);
  run.Frames(2);
  auto expectEntrance = [&run](GameObject* page, std::vector<const char*> buttons) {
    SCOPED_TRACE(page->name());
    ASSERT_TRUE(page->activeInHierarchy());
    auto* entrance = page->GetComponent<frontend::PopUpTweens>();
    ASSERT_NE(entrance, nullptr);
    ASSERT_EQ(entrance->tweenPopUpObjects.size(), 1u);
    ASSERT_EQ(entrance->tweenButtonObjects.size(), buttons.size());
    GameObject* box = entrance->tweenPopUpObjects[0];
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 2.0f);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      GameObject* button = entrance->tweenButtonObjects[i];
      EXPECT_EQ(button->name(), buttons[i]);
      EXPECT_EQ(button->transform().parent(), &box->transform());
      EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.0f) << buttons[i];
    }
    run.Run(1.5);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.0f);
    for (GameObject* button : entrance->tweenButtonObjects) {
      EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f) << button->name();
    }
  };
  ASSERT_NE(monetisation::WelcomeGiftPage::instance, nullptr);
  expectEntrance(monetisation::WelcomeGiftPage::instance->gameObject(), {"ClaimButton"});

  ASSERT_NE(monetisation::CoinsAddedPopUp::instance, nullptr);
  monetisation::CoinsAddedPopUp::instance->Open(50, monetisation::AdManager::RewardDescType::Other);
  run.Frames(1);
  expectEntrance(monetisation::CoinsAddedPopUp::instance->gameObject(), {"WatchVideoButton"});
  // The close button still waits out its own delay.
  GameObject* close = monetisation::CoinsAddedPopUp::instance->CloseBtn;
  EXPECT_FLOAT_EQ(close->transform().localScale().x, 0.0f);
}

// The rating and sharing popups come in like the framework's others. Showing after showing
// the box waits 0.1 s longer while the buttons keep their rhythm; the share's close button
// keeps its own 2.5 s wait, and the rate button a star brings up stands at its full size.
TEST(StartUpScene, TheRatingAndSharingPopupsSpringInOnEveryShowing) {
  struct Case {
    const char* page;
    std::function<void()> open, close;
    std::vector<const char*> buttons;
    // The box, the buttons, then the share's close button: when each first moves, showing by
    // showing.
    std::vector<std::vector<double>> startsAt;
  };
  const Case cases[] = {
      {"RatePage",
       [] { engagement::RatePage::instance->Open(); },
       [] { engagement::RatePage::instance->Close(); },
       {"Star1", "Star2", "Star3", "Star4", "Star5"},
       {{0.1, 0.3, 0.4, 0.5, 0.6, 0.7}, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7}}},
      {"SharePage",
       [] { engagement::SharePage::instance->Open(); },
       [] { engagement::SharePage::instance->Close(); },
       {"ShareButton"},
       {{0.1, 0.3, 2.5}, {0.2, 0.3, 2.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    RaceRun run;
    run.engine.LoadSceneNow(0);
    run.Frames(2);
    for (std::size_t showing = 0; showing < c.startsAt.size(); ++showing) {
      SCOPED_TRACE("showing " + std::to_string(showing + 1));
      c.open();
      GameObject* page = GameObject::Find(c.page);
      ASSERT_NE(page, nullptr);
      auto* entrance = page->GetComponent<frontend::PopUpTweens>();
      ASSERT_NE(entrance, nullptr);
      ASSERT_EQ(entrance->tweenPopUpObjects.size(), 1u);
      ASSERT_EQ(entrance->tweenButtonObjects.size(), c.buttons.size());
      // Each entry with the scale it starts from.
      std::vector<std::pair<GameObject*, float>> entries{{entrance->tweenPopUpObjects[0], 2.0f}};
      for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        EXPECT_EQ(entrance->tweenButtonObjects[i]->name(), c.buttons[i]);
        entries.emplace_back(entrance->tweenButtonObjects[i], 0.0f);
      }
      if (engagement::SharePage::instance->gameObject() == page)
        entries.emplace_back(engagement::SharePage::instance->CloseBtn, 0.0f);
      ASSERT_EQ(entries.size(), c.startsAt[showing].size());

      const double openedAt = engine::Time::unscaledTime();
      std::vector<double> moved(entries.size(), -1.0);
      for (int frame = 0; frame < 200; ++frame) {
        run.Frames(1);
        for (std::size_t i = 0; i < entries.size(); ++i) {
          const float x = entries[i].first->transform().localScale().x;
          if (moved[i] < 0.0 && std::abs(x - entries[i].second) > 1e-4f)
            moved[i] = engine::Time::unscaledTime() - openedAt;
        }
      }
      for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].first->name());
        // Held through its delay, moving within the frame after it.
        EXPECT_GT(moved[i], c.startsAt[showing][i] - 1e-3);
        EXPECT_LE(moved[i], c.startsAt[showing][i] + 2 * scenes_test::kFrame + 1e-3);
        EXPECT_FLOAT_EQ(entries[i].first->transform().localScale().x, 1.0f);
      }
      c.close();
      run.Frames(1);
    }
  }
  RaceRun run;
  run.engine.LoadSceneNow(0);
  run.Frames(2);
  engagement::RatePage::instance->Open();
  run.Run(1.5);
  engagement::RatePage::instance->StarClick(5);
  ASSERT_TRUE(engagement::RatePage::instance->RateBtn->activeInHierarchy());
  EXPECT_FLOAT_EQ(engagement::RatePage::instance->RateBtn->transform().localScale().x, 1.0f);
}

}  // namespace
