/*
 * Shows the offer after a crash and, when it is closed, passes control to the registered
 * level-failed page. That page is held in a static pointer, apart from any offer instance, so it
 * can register before or after the offer is created. Awake publishes the instance and hides the
 * page, and Open brings it back.
 */
#include "engagement/continue_offer/pre_lf_page.h"
#include "engine/core/description.h"

#include "engine/core/log.h"
#include "engine/tween/spring_in.h"
#include "monetisation/ad_manager.h"

namespace engagement {

void PreLFPage::RegisterLevelFailedPage(LevelFailedPage* page) {
  levelFailedPage_ = page;
}

void PreLFPage::UnregisterLevelFailedPage(LevelFailedPage* page) {
  if (levelFailedPage_ == page) levelFailedPage_ = nullptr;
}

void PreLFPage::Describe(engine::Description<PreLFPage>& d) {
  using T = PreLFPage;
  d.Static("instance", &T::instance);
  d.Field("PopUp", &T::PopUp);
  d.Field("CloseBtn", &T::CloseBtn);
  d.Field("Desc", &T::Desc);
  d.Field("WatchToContinueBtn", &T::WatchToContinueBtn);
  d.Op("Open", &T::Open);
  d.Op("Close", &T::Close);
  d.Op("WatchVideoBtnClick", &T::WatchVideoBtnClick);
}

void PreLFPage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void PreLFPage::OnDestroy() {
  // A newer page may already have taken the slot in its own Awake, and must keep it.
  if (instance == this) instance = nullptr;
}

void PreLFPage::Open() {
  using monetisation::AdManager;
  if (AdManager::instance)
    AdManager::instance->RunActions(AdManager::PageType::PreLF, 1, 0);
  else
    engine::LogWarning("PreLFPage: no ad manager; the offer is not reported");
  gameObject()->SetActive(true);
  if (Desc) Desc->text = "You Crashed";
  if (WatchToContinueBtn) WatchToContinueBtn->SetActive(true);
  engine::SpringPanelIn(PopUp);
  // Grows from nothing after half a second.
  engine::SpringButtonIn(CloseBtn, 0.5f);
}

void PreLFPage::Close() {
  gameObject()->SetActive(false);
  if (levelFailedPage_)
    levelFailedPage_->Open();
  else
    engine::LogWarning("PreLFPage: no level-failed page to hand over to");
}

void PreLFPage::WatchVideoBtnClick() {
  // Hides without opening the level-failed page, which is what separates this from Close.
  gameObject()->SetActive(false);
}

}  // namespace engagement
