// The result pages: the payout and what it stores, and where their buttons lead.
#include "race/level_complete.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "frontend/loading/loading.h"
#include "frontend/menu/menu_manager.h"
#include "monetisation/ad_manager.h"
#include "race/level_failed.h"
#include "race/race_scene.h"

namespace {

using engine::GameObject;
using race_test::FreshInstall;

// A level-complete page with its three labels, shown as the race controller shows it.
struct ResultPage : ::testing::Test {
  ResultPage() {
    frontend::Loading::nextlevel.clear();
    engine.scenes().AddScene("InGame", [this] {
      auto label = [](const char* name) {
        return GameObject::Create(name)->AddComponent<engine::Text>();
      };
      levelScore = label("LevelScore");
      totalScore = label("TotalScore");
      coins = label("Coins");
      completePage = GameObject::Create("LevelCompletePage");
      page = completePage->AddComponent<race::LevelComplete>();
      page->lvlScoreTxt = levelScore;
      page->totalScoreTxt = totalScore;
      page->coinsTxt = coins;
      // Hidden only after its labels are wired, so that Win() can switch it on once the test has
      // prepared the store.
      completePage->SetActive(false);
      failedPage = GameObject::Create("LevelFailedPage");
      failedPage->AddComponent<race::LevelFailed>();
      failedPage->SetActive(false);
    });
    engine.scenes().AddScene("Loading", [] { GameObject::Create("LoadingRoot"); });
    engine.LoadSceneNow(0);
  }
  ~ResultPage() override { frontend::Loading::nextlevel.clear(); }

  // The level goes into the store before the page is switched on, because the page pays for
  // whatever is stored when it runs. One frame is enough for the payout. To win again on the same
  // page, switch it off first, or SetActive(true) changes nothing.
  void Win(int level) {
    store().SetInt("selectedLevel", level);
    completePage->SetActive(true);
    engine.Frame(race_test::kFrame);
  }
  platform::PreferenceStore& store() { return install.store(); }

  // Declared before the engine, so it is built first and destroyed last: the store outlives the
  // engine and the pages that write to it.
  FreshInstall install;
  engine::Engine engine;
  GameObject* completePage = nullptr;
  GameObject* failedPage = nullptr;
  race::LevelComplete* page = nullptr;
  engine::Text* levelScore = nullptr;
  engine::Text* totalScore = nullptr;
  engine::Text* coins = nullptr;
};

TEST_F(ResultPage, TheFirstWinOfLevelOneOnAFreshInstallPaysTwoHundred) {
  Win(1);
  EXPECT_EQ(page->levelScore, 200);
  EXPECT_EQ(store().GetString("level2"), "unlocked");
  EXPECT_EQ(store().GetInt("totalMoney"), 200);
  EXPECT_EQ(store().GetInt("levelscore1"), 200);
  EXPECT_EQ(store().GetInt("totalScore"), 200);
  EXPECT_EQ(store().GetInt("totalUnlockedLevels"), 1);
  EXPECT_EQ(levelScore->text, "200");
  EXPECT_EQ(totalScore->text, "200");
  EXPECT_EQ(coins->text, "200");
}

// Each win is a race scene of its own: a new page runs.
TEST(ResultPayout, RepeatedAndLaterWinsGrowTheScoreByTheWholeBalance) {
  // The install lives outside the loop and each engine inside it, so the stored numbers carry from
  // race to race while the scene starts afresh.
  FreshInstall install;
  platform::PreferenceStore& store = install.store();
  struct Race {
    int level;
    int payout, money, score, unlockedLevels;
  };
  // The payout is 200 times the level, the money grows by the payout, and the score grows by the
  // new money. For the third race that is 400 + 600 = 1000 money and 600 + 1000 = 1600 score. The
  // last column follows the level just won and is no maximum: it falls from 7 back to 3.
  const Race races[] = {
      {1, 200, 200, 200, 1},       {1, 200, 400, 600, 1},  // 200 + 400
      {3, 600, 1000, 1600, 3},     {7, 1400, 2400, 4000, 7},
      {3, 600, 3000, 7000, 3},  // an earlier level won again
      {20, 4000, 7000, 14000, 20},
  };
  for (const Race& r : races) {
    SCOPED_TRACE(r.level);
    engine::Engine engine;
    store.SetInt("selectedLevel", r.level);
    race::LevelComplete* page = nullptr;
    engine.scenes().AddScene("InGame", [&page] {
      page = GameObject::Create("LevelCompletePage")->AddComponent<race::LevelComplete>();
    });
    engine.LoadSceneNow(0);
    engine.Frame(race_test::kFrame);
    EXPECT_EQ(page->levelScore, r.payout);
    // This key holds the payout of one win, not a sum: after the second win of level 1 it is still
    // 200.
    EXPECT_EQ(store.GetInt("levelscore" + std::to_string(r.level)), r.payout);
    EXPECT_EQ(store.GetInt("totalMoney"), r.money);
    EXPECT_EQ(store.GetInt("totalScore"), r.score);
    EXPECT_EQ(store.GetInt("totalUnlockedLevels"), r.unlockedLevels);
    EXPECT_EQ(store.GetString("level" + std::to_string(r.level + 1)), "unlocked");
  }
  EXPECT_EQ(store.GetString("level4"), "unlocked") << "stays unlocked after level 3 is won again";
  EXPECT_EQ(store.GetString("level21"), "unlocked") << "the last level unlocks one past the list";
}

TEST_F(ResultPage, TheScoreGrowsByTheNewBalanceNotByThePayout) {
  store().SetInt("totalScore", 100);
  store().SetInt("totalMoney", 200);
  // Growing by the payout alone would give 100 + 400 = 500, so the 700 below tells the two rules
  // apart.
  Win(2);  // balance 200 + 400 = 600
  EXPECT_EQ(store().GetInt("totalMoney"), 600);
  EXPECT_EQ(store().GetInt("totalScore"), 700);
  EXPECT_EQ(totalScore->text, "700");
}

TEST_F(ResultPage, ALongCareerStopsAtTheLargestStoredNumberInsteadOfTurningNegative) {
  store().SetInt("totalScore", std::numeric_limits<int>::max() - 10);
  store().SetInt("totalMoney", std::numeric_limits<int>::max() - 100);
  // The payout of 1000 would take the money 900 past the largest int, and adding that full balance
  // would take the score past it too, so both sums have to stop at the limit.
  Win(5);
  EXPECT_EQ(store().GetInt("totalMoney"), std::numeric_limits<int>::max());
  EXPECT_EQ(store().GetInt("totalScore"), std::numeric_limits<int>::max());
}

TEST_F(ResultPage, AStoredLevelBelowOnePaysAndStoresNothing) {
  store().SetInt("totalMoney", 500);
  Win(0);
  EXPECT_EQ(store().GetInt("totalMoney"), 500);
  // "level1" is the key a win of level 0 would unlock, being one above it. HasKey is asked rather
  // than GetInt, since a stored 0 would look the same as no entry.
  EXPECT_FALSE(store().HasKey("level1"));
  EXPECT_FALSE(store().HasKey("totalScore"));
  EXPECT_FALSE(store().HasKey("totalUnlockedLevels"));
}

TEST_F(ResultPage, ALostRaceNeverTouchesTheStore) {
  store().SetInt("selectedLevel", 4);
  failedPage->SetActive(true);
  engine.Frame(race_test::kFrame);
  // These are the keys a win of level 4 would write, with "level5" as the unlock. The selected
  // level itself is in the store, put there by the test.
  EXPECT_FALSE(store().HasKey("totalMoney"));
  EXPECT_FALSE(store().HasKey("level5"));
  EXPECT_FALSE(store().HasKey("totalScore"));
  EXPECT_FALSE(store().HasKey("levelscore4"));
  EXPECT_FALSE(store().HasKey("totalUnlockedLevels"));
}

TEST_F(ResultPage, BothPagesReportToTheAdManagerWithTheScoreFromBeforeThePayout) {
  auto* ads = GameObject::Create("Ads")->AddComponent<monetisation::AdManager>();
  // Longer than the single frame Win() runs, so the ad is still waiting when IsInvoking is asked.
  ads->LcAdDelay = 0.5f;
  std::uint64_t since = 0;
  // Marks the present end of the log. The helper below counts from this mark and passes null so as
  // not to move it, which makes its counts cumulative: the second complete page is expected as 2,
  // not 1.
  engine::LogLinesSince(0, &since);
  auto logged = [&since](std::string_view text) {
    int n = 0;
    for (const engine::LogLine& l : engine::LogLinesSince(since, nullptr))
      n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  };
  // A fresh install's first win reports the score of before it, 0: nothing to submit.
  Win(1);
  EXPECT_EQ(logged("----- RunActions pageType=LC"), 1);
  EXPECT_TRUE(ads->IsInvoking("ShowAd"));  // the paced interstitial, after its delay
  EXPECT_EQ(logged("SubmitScore"), 0);
  EXPECT_EQ(store().GetInt("totalScore"), 200);

  failedPage->SetActive(true);
  engine.Frame(race_test::kFrame);
  EXPECT_EQ(logged("----- RunActions pageType=LF"), 1);

  // The next race's page reports the 200 stored now.
  completePage->SetActive(false);
  Win(2);
  EXPECT_EQ(logged("----- RunActions pageType=LC"), 2);
  // Still counted from the start of the test: none from the first win, one from this one.
  EXPECT_EQ(logged("SubmitScore"), 1);
}

TEST_F(ResultPage, ReplayLoadsInGameAndContinueTheMenuThroughTheLoadingScreen) {
  Win(1);
  page->ReplayGame();
  EXPECT_EQ(frontend::Loading::nextlevel, "InGame");
  failedPage->GetComponent<race::LevelFailed>()->ReplayGame();
  EXPECT_EQ(frontend::Loading::nextlevel, "InGame");
  EXPECT_FALSE(frontend::MenuManager::fromLevelComplete) << "replaying leaves the menu as it is";
  page->ContinueGame();
  EXPECT_EQ(frontend::Loading::nextlevel, "Menu");
  EXPECT_TRUE(frontend::MenuManager::fromLevelComplete) << "the menu will open on level selection";
  // The flag is static and the fixture does not reset it, so it is put back by hand for the tests
  // that follow.
  frontend::MenuManager::fromLevelComplete = false;
  // The buttons only request a scene; the change shows after a frame. The bare "Loading" scene has
  // nothing that would go on to nextlevel, so it stays the active one.
  engine.Frame(race_test::kFrame);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Loading");
}

}  // namespace
