/*
 * Shows the menu ad in steps: Open only schedules showMenuAd, which turns the object on, fades the
 * picture in and brings in the close button. The picture comes by a separate path, when
 * SetMenuAdTexture takes it from the ad manager. A tap opens the ad manager's link and then closes
 * the page, which hides the object but keeps it for another Open.
 */
#include "monetisation/menu_ad_page.h"

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/tween/spring_in.h"
#include "engine/tween/tween.h"
#include "monetisation/ad_manager.h"
#include "platform/android/url_opening.h"

namespace monetisation {

void MenuAdPage::Describe(engine::Description<MenuAdPage>& d) {
  using T = MenuAdPage;
  d.Static("instance", &T::instance);
  d.Field("MenuAdImg", &T::MenuAdImg);
  d.Field("CloseBtn", &T::CloseBtn);
  d.Op("Open", &T::Open);
  d.Op("showMenuAd", &T::showMenuAd);
  d.Op("SetMenuAdTexture", &T::SetMenuAdTexture);
  d.Op("MenuAdClick", &T::MenuAdClick);
  d.Op("Close", &T::Close);
}

void MenuAdPage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void MenuAdPage::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuAdPage::Open() {
  // The method is given by its name as text, as in Describe, so a rename must change both. Without
  // an ad manager the delay is 1 second.
  Invoke("showMenuAd", AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f);
}

void MenuAdPage::showMenuAd() {
  gameObject()->SetActive(true);
  if (MenuAdImg) {
    // The image fades in even while the game stands still behind it.
    engine::Tween::FadeFrom(
        MenuAdImg->gameObject(),
        engine::TweenArgs{{"alpha", 0.0}, {"time", 1.0}, {"ignoretimescale", true}});
  }
  engine::SpringButtonIn(CloseBtn, 2.5f, 0.4f);
}

void MenuAdPage::SetMenuAdTexture() {
  AdManager* ads = AdManager::instance;
  if (!ads || !ads->menuAdImg || !MenuAdImg) return;
  MenuAdImg->sprite = *ads->menuAdImg;
}

void MenuAdPage::MenuAdClick() {
  const std::string link = AdManager::instance ? AdManager::instance->MenuAdLinkTo : std::string();
  engine::LogInfo("MenuAdLink={}", link);
  platform::android::OpenURL(link);
  Close();
}

void MenuAdPage::Close() {
  gameObject()->SetActive(false);
}

}  // namespace monetisation
