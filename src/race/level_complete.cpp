#include "race/level_complete.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "frontend/loading/go_through_loading.h"
#include "frontend/loading/scene_names.h"
#include "frontend/menu/menu_manager.h"
#include "monetisation/ad_manager.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "race/game_manager.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace race {

namespace {

// Coins and scores only grow; a long career stops at the largest stored number rather than
// wrapping round to a negative balance.
int Saturated(std::int64_t value) {
  const int saturated = engine::SaturatedInt(value);
  if (saturated != value) {
    engine::LogWarning("LevelComplete: {} is beyond what the store holds; kept at {}", value,
                       saturated);
  }
  return saturated;
}

void ShowNumber(engine::Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

void ShowInterstitial() {
  if (auto* ads = services::DovEdozizEvedazo::instance) {
    ads->ShowInterstitial();
  } else {
    engine::LogWarning("LevelComplete: no ad bridge in this run; no interstitial");
  }
}

}  // namespace

void LevelComplete::Describe(engine::Description<LevelComplete>& d) {
  d.Field("lvlScoreTxt", &LevelComplete::lvlScoreTxt);
  d.Field("totalScoreTxt", &LevelComplete::totalScoreTxt);
  d.Field("coinsTxt", &LevelComplete::coinsTxt);
  d.Field("levelScore", &LevelComplete::levelScore);
  d.Op("ReplayGame", &LevelComplete::ReplayGame);
  d.Op("ContinueGame", &LevelComplete::ContinueGame);
}

void LevelComplete::OnEnable() {
  ShowInterstitial();
  // Reported before the payout, so the score is the one from before this race.
  if (auto* ads = monetisation::AdManager::instance)
    ads->RunActions(monetisation::AdManager::PageType::LC, progress::GameData::GetSelectedLevel(),
                    platform::PreferenceStore::Current().GetInt(progress::GameData::totalScore, 0));
}

void LevelComplete::Start() {
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  // The level raced, not the stored number: a damaged store races level 1 and is paid for it.
  const int n = GameManager::RacedLevel();
  if (n < 1) {
    engine::LogWarning("LevelComplete: no level was raced; nothing is paid");
    return;
  }
  levelScore = Saturated(std::int64_t{n} * kCoinsPerLevel);
  if (n < std::numeric_limits<int>::max())
    store.SetString(progress::GameData::LevelKey(n + 1), progress::GameData::kUnlocked);
  const int money =
      Saturated(std::int64_t{store.GetInt(progress::GameData::totalMoney, 0)} + levelScore);
  store.SetInt(progress::GameData::totalMoney, money);
  store.SetInt(progress::GameData::LevelScoreKey(n), levelScore);
  // The score grows by the whole balance, not by this race's payout.
  const int score =
      Saturated(std::int64_t{store.GetInt(progress::GameData::totalScore, 0)} + money);
  store.SetInt(progress::GameData::totalScore, score);
  ShowNumber(lvlScoreTxt, levelScore);
  ShowNumber(totalScoreTxt, score);
  ShowNumber(coinsTxt, money);
  store.SetInt(progress::GameData::totalUnlockedLevels, n);
}

void LevelComplete::ReplayGame() {
  frontend::GoThroughLoading(std::string(frontend::scene_name::kInGame));
}

void LevelComplete::ContinueGame() {
  ShowInterstitial();
  frontend::MenuManager::fromLevelComplete = true;  // the menu opens on level selection
  frontend::GoThroughLoading(std::string(frontend::scene_name::kMenu));
}

}  // namespace race
