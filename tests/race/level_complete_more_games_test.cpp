// The level-complete page and the framework's more-games list: the list opens with the page,
// showing the next of its ten entries, and goes when the page is left, across races.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "frontend/menu/menu_manager.h"
#include "monetisation/ad_manager.h"
#include "monetisation/lc_more_games.h"
#include "race/level_complete.h"
#include "race/race_scene.h"

namespace {

using engine::GameObject;

constexpr int kEntries = 10;

struct LevelCompleteMoreGames : ::testing::Test {
  LevelCompleteMoreGames() {
    install.store().SetString("IsGotWelcomeGift", "true");
    engine.scenes().AddScene("StartUp", [] { BuildFramework(); });
    engine.scenes().AddScene("InGame", [this] {
      page = GameObject::Create("LevelCompletePage");
      page->AddComponent<race::LevelComplete>();
      page->SetActive(false);
    });
    engine.scenes().AddScene("Loading", [] { GameObject::Create("LoadingRoot"); });
    engine.LoadSceneNow("StartUp");
    engine.Frame(race_test::kFrame);
    PlacePictures();
  }
  ~LevelCompleteMoreGames() override { frontend::MenuManager::fromLevelComplete = false; }

  // The start-up scene's survivors: the ad manager and the list with its ten image buttons.
  static void BuildFramework() {
    GameObject* root = GameObject::Create("Framework");
    GameObject::DontDestroyOnLoad(root);
    auto* ads = GameObject::Create("AdManager", &root->transform())
                    ->AddComponent<monetisation::AdManager>();
    ads->IsMenuLoaded = true;  // this run stays out of the menu
    GameObject* listPage = GameObject::Create("LCMoreGames", &root->transform());
    auto* list = listPage->AddComponent<monetisation::LCMoreGames>();
    for (int i = 0; i < kEntries; ++i) {
      GameObject* entry = GameObject::Create("MG" + std::to_string(i), &listPage->transform());
      entry->AddComponent<engine::Image>()->sprite = engine::Sprite::Named("scene-picture");
      list->MGList.push_back(entry);
    }
  }

  // What the configuration reader does once the tenth picture is in.
  static void PlacePictures() {
    monetisation::AdManager* ads = monetisation::AdManager::instance;
    ASSERT_NE(ads, nullptr);
    for (int i = 0; i < kEntries; ++i) {
      auto pixels = std::make_shared<engine::SpritePixels>();
      pixels->width = pixels->height = 1;
      pixels->rgba = {static_cast<std::uint8_t>(i), 0, 0, 255};
      ads->MgImgList.push_back(engine::Sprite::FromPixels("moregames" + std::to_string(i), pixels));
      ads->MgLinkToList.push_back("https://game" + std::to_string(i) + ".example.invalid");
    }
    List()->CreateMGList(kEntries);
  }

  // A race of `level` that ends on the level-complete page.
  void Win(int level) {
    install.store().SetInt("selectedLevel", level);
    engine.LoadSceneNow("InGame");
    engine.Frame(race_test::kFrame);
    ASSERT_FALSE(ListShown()) << "the list waits for the page";
    page->SetActive(true);
    engine.Frame(race_test::kFrame);
  }

  static monetisation::LCMoreGames* List() { return monetisation::LCMoreGames::instance; }
  static bool ListShown() { return List() && List()->gameObject()->activeInHierarchy(); }
  static std::vector<int> ShownEntries() {
    std::vector<int> shown;
    for (int i = 0; i < kEntries; ++i)
      if (List()->MGList[static_cast<std::size_t>(i)]->activeSelf()) shown.push_back(i);
    return shown;
  }
  race::LevelComplete* Page() const { return page->GetComponent<race::LevelComplete>(); }
  int LastShown() { return install.store().GetInt("LastShownMGIndex", -1); }

  race_test::FreshInstall install;
  engine::Engine engine;
  GameObject* page = nullptr;
};

struct RotationCase {
  const char* name;
  int stored;  // "LastShownMGIndex" from earlier runs; -1: none
  int first, second;
};
void PrintTo(const RotationCase& c, std::ostream* os) {
  *os << c.name;
}

struct TwoCompletions : LevelCompleteMoreGames, ::testing::WithParamInterface<RotationCase> {};

// One race is left by continue (to the menu), the next by replay; either way the list goes
// with the page and the next completion shows the next entry.
TEST_P(TwoCompletions, EachCompletionShowsTheNextOfTenEntriesAndLeavingHidesTheList) {
  const RotationCase& c = GetParam();
  if (c.stored >= 0) install.store().SetInt("LastShownMGIndex", c.stored);
  ASSERT_EQ(List()->MgListCount, kEntries);

  Win(3);
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(ShownEntries(), std::vector<int>{c.first});
  EXPECT_EQ(LastShown(), c.first);
  EXPECT_EQ(
      List()->MGList[static_cast<std::size_t>(c.first)]->GetComponent<engine::Image>()->sprite,
      monetisation::AdManager::instance->MgImgList[static_cast<std::size_t>(c.first)]);
  Page()->ContinueGame();
  engine.Frame(race_test::kFrame);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Loading");
  EXPECT_FALSE(ListShown()) << "continue left the page";

  Win(4);
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(ShownEntries(), std::vector<int>{c.second});
  EXPECT_EQ(LastShown(), c.second);
  Page()->ReplayGame();
  engine.Frame(race_test::kFrame);
  EXPECT_FALSE(ListShown()) << "replay left the page";
  EXPECT_EQ(LastShown(), c.second) << "hiding does not move the rotation";
}

const RotationCase kRotationCases[] = {
    {"AFirstRunStartsAtTheFirstEntry", -1, 0, 1},
    {"TheLastOfTenWrapsToTheFirst", 8, 9, 0},
    {"AnIndexFromALongerListStartsAgain", 12, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TwoCompletions, ::testing::ValuesIn(kRotationCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The page hidden on the spot (the race controller closing it) takes the list with it, and
// shown again it moves on by one.
TEST_F(LevelCompleteMoreGames, HidingThePageClosesTheListAndShowingItAgainShowsTheNextEntry) {
  Win(2);
  ASSERT_EQ(ShownEntries(), std::vector<int>{0});
  page->SetActive(false);
  engine.Frame(race_test::kFrame);
  EXPECT_FALSE(ListShown());
  page->SetActive(true);
  engine.Frame(race_test::kFrame);
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(ShownEntries(), std::vector<int>{1});
}

}  // namespace
