/*
 * Shows what was just paid and offers one more video for a further bonus. Open makes the object
 * visible, fills in the texts and starts the entrance animations, and Close hides it again. The
 * extra video goes through the ad manager with a callback, so its result comes back here instead
 * of to the ordinary video payment. The page hides itself in Awake but stays reachable through the
 * static instance.
 */
#include "monetisation/coins_added_pop_up.h"
#include "engine/core/description.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/spring_in.h"
#include "monetisation/callbacks_controller.h"

namespace monetisation {

namespace {

using DescKind = AdManager::RewardDescType;

}  // namespace

void CoinsAddedPopUp::Describe(engine::Description<CoinsAddedPopUp>& d) {
  using T = CoinsAddedPopUp;
  d.Static("instance", &T::instance);
  d.Field("PopUp", &T::PopUp);
  d.Field("CloseBtn", &T::CloseBtn);
  d.Field("Desc", &T::Desc);
  d.Field("RewardDesc", &T::RewardDesc);
  d.Op("Open", &T::Open);
  d.Op("Close", &T::Close);
  d.Op("WatchVideoClick", &T::WatchVideoClick);
}

void CoinsAddedPopUp::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void CoinsAddedPopUp::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// An empty string and no value differ: Open writes the empty string, which clears the line, but on
// nullopt it keeps the text already there.
std::optional<std::string> CoinsAddedPopUp::ThankYouLine(DescKind kind) {
  switch (kind) {
    case DescKind::WatchVideo:
      return "Thank you for Watching!";
    case DescKind::Sharing:
      return "Thank you for Sharing!";
    case DescKind::Rating:
      return "Thank you for Rating!";
    case DescKind::Notification:
    case DescKind::Other:
      return std::string();
    default:
      return std::nullopt;
  }
}

void CoinsAddedPopUp::Open(int Coins, DescKind rewardType) {
  gameObject()->SetActive(true);
  if (Desc) {
    if (auto line = ThankYouLine(rewardType)) Desc->text = *line;
  }
  if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(Coins) + " Coins";
  engine::SpringPanelIn(PopUp);
  // The close button cannot be used for the first 2.5 s.
  engine::SpringButtonIn(CloseBtn, 2.5f);
}

void CoinsAddedPopUp::Close() {
  gameObject()->SetActive(false);
}

void CoinsAddedPopUp::WatchVideoClick() {
  AdManager* ads = AdManager::instance;
  if (!ads) {
    engine::LogWarning("CoinsAddedPopUp: no ad manager; no video to watch");
    return;
  }
  // The callback captures nothing and looks up the manager, payer and popup again when the video
  // ends, since each may have gone by then. The WatchVideoAgain type makes AddCoins return before
  // its popup step, so this payment does not reopen the page.
  ads->ShowRewardVideoWithCallback([](bool result) {
    if (!result) return;
    AdManager* manager = AdManager::instance;
    if (!manager) return;
    const std::string coins = std::to_string(manager->RewardToWatchAnotherVideo);
    if (CallbacksController::instance)
      CallbacksController::instance->AddCoins(manager->RewardToWatchAnotherVideo,
                                              DescKind::WatchVideo,
                                              AdManager::RewardType::WatchVideoAgain);
    manager->ShowToast(coins + " coins added successfully");
    if (instance) instance->Close();
    manager->ShowToast(coins + " Coins added successfully");
  });
}

}  // namespace monetisation
