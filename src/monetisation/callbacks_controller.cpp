/*
 * Adds coins to the balance kept in the preference store and opens the reward popup for payments
 * that should be seen. A video's result arrives as a bare bool, so the amount and type come from
 * the ad manager, which must have recorded them before the video was shown. A Coins reward then
 * goes on to AddCoins, which other code can also call directly with its own amount.
 */
#include "engine/core/description.h"
#include "monetisation/callbacks_controller.h"

#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "monetisation/coins_added_pop_up.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"

namespace monetisation {

void CallbacksController::Describe(engine::Description<CallbacksController>& d) {
  d.Static("instance", &CallbacksController::instance);
  d.Op("VideoRewardCallback", &CallbacksController::VideoRewardCallback);
  d.Op("AddCoins", &CallbacksController::AddCoins);
}

void CallbacksController::Awake() {
  instance = this;
}

// The pointer is cleared only while it still names this object, so a controller that woke later
// stays reachable when an earlier one is destroyed.
void CallbacksController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded) return;
  AdManager* ads = AdManager::instance;
  if (!ads) {
    engine::LogWarning("CallbacksController: no ad manager; the video's reward is unknown");
    return;
  }
  switch (ads->VideoRewardType) {
    case AdManager::RewardType::Coins:
      engine::LogInfo("------ Give coins as reward");
      AddCoins(ads->VideoRewardCoins, AdManager::RewardDescType::WatchVideo,
               AdManager::RewardType::Coins);
      break;
    case AdManager::RewardType::DoubleCoins:
      engine::LogInfo("----- Give Double coins as reward");
      break;
    case AdManager::RewardType::Resume:
      engine::LogInfo("----- Resume Game play");
      break;
    default:
      break;
  }
}

// The balance is written before any popup is considered, so a missing popup costs the message and
// not the coins. With 100 stored, paying 50 stores 150.
void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  // The balance stops at the largest stored number rather than wrapping round.
  store.SetInt(progress::GameData::totalMoney,
               engine::SaturatingAdd(store.GetInt(progress::GameData::totalMoney, 0), coins));
  // The welcome gift and the watch-again bonus are paid without the popup.
  if (rewardType == AdManager::RewardType::WelcomeGift ||
      rewardType == AdManager::RewardType::WatchVideoAgain)
    return;
  if (!CoinsAddedPopUp::instance) {
    engine::LogWarning("CallbacksController: no reward popup; {} coins paid silently", coins);
    return;
  }
  CoinsAddedPopUp::instance->Open(coins, rewardDescType);
}

}  // namespace monetisation
