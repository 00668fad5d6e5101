#include "engagement/continue_offer/pre_lf_page.h"
#include "engine/core/description.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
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
  if (PopUp) {
    engine::Tween::Stop(PopUp);
    PopUp->transform().SetLocalPosition(engine::Vec3(0.0f));
    engine::Tween::MoveFrom(
        PopUp,
        engine::TweenArgs{{"y", 1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
  }
  if (CloseBtn) {
    // Grows from nothing after half a second; a replay starts again from full size.
    engine::Tween::Stop(CloseBtn);
    CloseBtn->transform().SetLocalScale(engine::Vec3(1.0f));
    engine::Tween::ScaleFrom(
        CloseBtn, engine::TweenArgs{
                      {"x", 0}, {"y", 0}, {"time", 0.5}, {"delay", 0.5}, {"easetype", "spring"}});
  }
}

void PreLFPage::Close() {
  gameObject()->SetActive(false);
  if (levelFailedPage_)
    levelFailedPage_->Open();
  else
    engine::LogWarning("PreLFPage: no level-failed page to hand over to");
}

void PreLFPage::WatchVideoBtnClick() {
  gameObject()->SetActive(false);
}

}  // namespace engagement
