#pragma once
// Pays every coin reward of the framework into the balance and decides whether the reward
// popup says so. Lives on the start-up scene's surviving root.

#include "engine/core/behaviour.h"
#include "monetisation/ad_manager.h"

namespace monetisation {

class CallbacksController : public engine::Behaviour {
  DV_BEHAVIOUR(CallbacksController, engine::Behaviour)
 public:
  static inline CallbacksController* instance = nullptr;

  static void Describe(engine::Description<CallbacksController>& d);
  void Awake() override;
  void OnDestroy() override;

  // The plain rewarded video's payment, by the ad manager's recorded type.
  void VideoRewardCallback(bool isRewarded);
  void AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                AdManager::RewardType rewardType);
};

}  // namespace monetisation
