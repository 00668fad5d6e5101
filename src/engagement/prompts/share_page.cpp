/*
 * Runs the sharing popup. Awake publishes the instance, registers the prompts with the ad manager
 * and hides the page. Open shows it with the configured text and holds back the close button;
 * ShareClick stores the shared flag, starts the share and the delayed reward, and closes.
 */
#include "engagement/prompts/share_page.h"

#include <nlohmann/json.hpp>

#include "engagement/prompts/prompt_pages.h"
#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/spring_in.h"
#include "monetisation/ad_manager.h"
#include "platform/prefs/preference_store.h"

namespace engagement {

using monetisation::AdManager;

void SharePage::Describe(engine::Description<SharePage>& d) {
  using T = SharePage;
  d.Static("instance", &T::instance);
  d.Field("PopUp", &T::PopUp);
  d.Field("CloseBtn", &T::CloseBtn);
  d.Field("Desc", &T::Desc);
  d.Op("Open", &T::Open);
  d.Op("Close", &T::Close);
  d.Op("ShareClick", &T::ShareClick);
}

void SharePage::Awake() {
  instance = this;
  RegisterPromptPages();
  gameObject()->SetActive(false);
}

void SharePage::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SharePage::Open() {
  gameObject()->SetActive(true);
  // An empty ShareDesc leaves the label's present text alone.
  if (AdManager* ads = AdManager::instance; ads && !ads->ShareDesc.empty() && Desc)
    Desc->text = ads->ShareDesc;
  engine::SpringPanelIn(PopUp);
  // No size, so nothing to tap, until the player has read the offer.
  if (CloseBtn) {
    // A page closed during the wait leaves the button at no size; grow back to its own.
    if (!closeBtnScale_) closeBtnScale_ = CloseBtn->transform().localScale();
    engine::SpringButtonIn(CloseBtn, 2.5f, 0.5f, *closeBtnScale_);
  }
}

void SharePage::Close() {
  gameObject()->SetActive(false);
}

void SharePage::ShareClick() {
  platform::PreferenceStore::Current().SetString("IsFBShared", "true");
  AdManager* ads = AdManager::instance;
  if (!ads) {
    engine::LogWarning("SharePage: no ad manager; nothing is shared or paid");
  } else {
    // Given 0 coins because this page pays ShareCoins itself below; an amount here as well would
    // reward one share twice.
    ads->FacebookShare(0);
    // A ShareCoins of 0 or less still shares, just without a reward.
    if (ads->ShareCoins > 0)
      ads->StartAddCoinsWithDelay(2.0f, ads->ShareCoins, AdManager::RewardDescType::Sharing);
  }
  Close();
}

}  // namespace engagement
