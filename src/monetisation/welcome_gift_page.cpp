/*
 * Runs the gift page from its opening to the first scene. Open shows the object and slides the
 * panel in; claimBtnClick has CallbacksController pay the amount held by AdManager and ends in
 * Close, which hides the page and asks the ad manager to load the first scene. Close alone pays
 * nothing but still moves the game on.
 */
#include "monetisation/welcome_gift_page.h"
#include "engine/core/description.h"

#include "engine/core/log.h"
#include "engine/tween/spring_in.h"
#include "engine/ui/button.h"
#include "monetisation/ad_manager.h"
#include "monetisation/callbacks_controller.h"

namespace monetisation {

void WelcomeGiftPage::Describe(engine::Description<WelcomeGiftPage>& d) {
  using T = WelcomeGiftPage;
  d.Static("instance", &T::instance);
  d.Field("PopUp", &T::PopUp);
  d.Field("ClaimBtn", &T::ClaimBtn);
  d.Field("Desc", &T::Desc);
  d.Op("Open", &T::Open);
  d.Op("Close", &T::Close);
  d.Op("claimBtnClick", &T::claimBtnClick);
}

void WelcomeGiftPage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void WelcomeGiftPage::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void WelcomeGiftPage::Open() {
  gameObject()->SetActive(true);
  engine::SpringPanelIn(PopUp);
}

void WelcomeGiftPage::claimBtnClick() {
  AdManager* ads = AdManager::instance;
  // The amount comes from one object and the payment from the other, so both are needed; if one is
  // missing, Close below is still reached.
  if (ads && CallbacksController::instance) {
    CallbacksController::instance->AddCoins(ads->WelcomeGiftReward,
                                            AdManager::RewardDescType::WelcomeGift,
                                            AdManager::RewardType::WelcomeGift);
  } else {
    engine::LogWarning("WelcomeGiftPage: no ad manager or reward payer; the gift is not paid");
  }
  // A second tap before the page has gone pays nothing.
  if (ClaimBtn) {
    if (auto* button = ClaimBtn->GetComponent<engine::Button>()) button->interactable = false;
  }
  Close();
}

void WelcomeGiftPage::Close() {
  gameObject()->SetActive(false);
  if (AdManager::instance) AdManager::instance->LoadFirstScene();
}

}  // namespace monetisation
