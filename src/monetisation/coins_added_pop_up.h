#pragma once
// The reward popup: "Your reward N Coins", a thank-you line for what was rewarded, a close
// button that grows in late, and a button to watch another video for extra coins. It is its
// own object's page, hidden when created.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "monetisation/ad_manager.h"

namespace monetisation {

class CoinsAddedPopUp : public engine::Behaviour {
  DV_BEHAVIOUR(CoinsAddedPopUp, engine::Behaviour)
 public:
  static inline CoinsAddedPopUp* instance = nullptr;

  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::GameObject> CloseBtn;
  engine::Ref<engine::Text> Desc;
  engine::Ref<engine::Text> RewardDesc;

  static void Describe(engine::Description<CoinsAddedPopUp>& d);
  void Awake() override;
  void OnDestroy() override;

  // `rewardType` is a description kind: it picks the thank-you line.
  void Open(int Coins, AdManager::RewardDescType rewardType);
  void Close();
  void WatchVideoClick();

  // The thank-you line for a description kind; none for a kind that leaves it unchanged.
  static std::optional<std::string> ThankYouLine(AdManager::RewardDescType kind);
};

}  // namespace monetisation
