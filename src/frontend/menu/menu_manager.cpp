#include "frontend/menu/menu_manager.h"

#include <string>

#include "engagement/rating/rate_us_and_share_manager.h"
#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "monetisation/ad_manager.h"
#include "platform/android/screen_sleep.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "progress/menu_click_sound.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace frontend {

namespace {

using engine::GameObject;

constexpr float kCamTweenSeconds = 2.0f;

bool Alive(const GameObject* o) {
  return o;
}

// The buttons that hand over to the ad manager; without one (a scene started on its own)
// they only say so.
monetisation::AdManager* Ads(const char* button) {
  if (!monetisation::AdManager::instance)
    engine::LogWarning("MenuManager.{}: no ad manager in this run", button);
  return monetisation::AdManager::instance;
}

}  // namespace

void MenuManager::Describe(engine::Description<MenuManager>& d) {
  using T = MenuManager;
  d.Static("_instance", &T::_instance);
  d.Static("fromLevelComplete", &T::fromLevelComplete);
  d.Field("allPages", &T::allPages);
  d.Field("menuCamPos", &T::menuCamPos);
  d.Field("garageCamPos", &T::garageCamPos);
  d.Field("audioObject", &T::audioObject);
  d.Field("buttonClickAudioSource", &T::buttonClickAudioSource);
  d.Field("totalmoneyText", &T::totalmoneyText);
  d.Op("ShowMenu", &T::ShowMenu);
  d.Op("ShowLevelSelection", &T::ShowLevelSelection);
  d.Op("ShowGarage", &T::ShowGarage);
  d.Op("ShowSettings", &T::ShowSettings);
  d.Op("HideAllPages", &T::HideAllPages);
  d.Op("MenuCamTween", &T::MenuCamTween);
  d.Op("GarageCamTween", &T::GarageCamTween);
  d.Op("ShowLb", &T::ShowLb);
  d.Op("ShowAch", &T::ShowAch);
  d.Op("ShowMoreGames", &T::ShowMoreGames);
  d.Op("ShowAds", &T::ShowAds);
}

void MenuManager::Awake() {
  if (!totalmoneyText) {
    engine::LogWarning("MenuManager on {}: no coin label", gameObject()->Path());
    return;
  }
  totalmoneyText->text = std::to_string(progress::GameData::TotalMoneyToShow("MenuManager"));
}

void MenuManager::Start() {
  platform::android::SetScreenSleepTimeout(platform::android::kNeverSleep);
  if (audioObject) audioObject->PlayMusic(0);
  // The first level and the first bike are always there to play.
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  store.SetString(progress::GameData::LevelKey(1), progress::GameData::kUnlocked);
  store.SetString(progress::GameData::CarKey(0), progress::GameData::kUnlocked);
  _instance = this;
  progress::SetMenuClickSourceLookup([] {
    return MenuManager::_instance ? MenuManager::_instance->buttonClickAudioSource : nullptr;
  });
  if (fromLevelComplete) {
    ShowLevelSelection();
  } else {
    ShowMenu();
  }
}

void MenuManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void MenuManager::Update() {
  if (engine::Input::GetBackKeyDown()) OnBackKey();
}

void MenuManager::OnBackKey() {
  if (PageShown(kGaragePage)) {
    Page(kGaragePage)->SetActive(false);
    ShowPage(kLevelSelectionPage);
    return;
  }
  if (PageShown(kLevelSelectionPage)) {
    Page(kLevelSelectionPage)->SetActive(false);
    ShowPage(kMainMenuPage);
    return;
  }
  engagement::RateUsAndShareManager* panels = engagement::RateUsAndShareManager::sharing;
  if (!panels) {
    engine::LogWarning("MenuManager: back key with no rating and exit panels in this scene");
    return;
  }
  if (Alive(panels->rateUsPanel) && panels->rateUsPanel->activeSelf()) {
    panels->rateUsPanel->SetActive(false);
    return;
  }
  if (!Alive(panels->exitPanel)) {
    engine::LogWarning("MenuManager: back key with no exit panel in this scene");
    return;
  }
  panels->exitPanel->SetActive(!panels->exitPanel->activeSelf());
}

engine::GameObject* MenuManager::Page(int position) const {
  if (position >= 0 && position < static_cast<int>(allPages.size()) &&
      Alive(allPages[static_cast<std::size_t>(position)])) {
    return allPages[static_cast<std::size_t>(position)];
  }
  engine::LogWarning("MenuManager on {}: no page at position {} of allPages", gameObject()->Path(),
                     position);
  return nullptr;
}

bool MenuManager::PageShown(int position) const {
  if (position < 0 || position >= static_cast<int>(allPages.size())) return false;
  const GameObject* page = allPages[static_cast<std::size_t>(position)];
  return Alive(page) && page->activeSelf();
}

void MenuManager::ShowPage(int position) {
  if (GameObject* page = Page(position)) page->SetActive(true);
}

void MenuManager::PlayPageSound() {
  if (audioObject) audioObject->PlaySound(0);
}

void MenuManager::HideAllPages() {
  for (GameObject* page : allPages) {
    if (Alive(page)) page->SetActive(false);
  }
}

void MenuManager::ShowMenu() {
  progress::MenuClickSound();
  PlayPageSound();
  HideAllPages();
  ShowPage(kMainMenuPage);
  MenuCamTween();
}

void MenuManager::ShowLevelSelection() {
  progress::MenuClickSound();
  PlayPageSound();
  HideAllPages();
  ShowPage(kLevelSelectionPage);
  if (audioObject) audioObject->PlayMusic(0);
  progress::MenuClickSound();
}

void MenuManager::ShowGarage() {
  PlayPageSound();
  HideAllPages();
  ShowPage(kGaragePage);
  GarageCamTween();
}

void MenuManager::ShowSettings() {
  PlayPageSound();
  HideAllPages();
  ShowPage(kSettingsPage);
}

void MenuManager::MenuCamTween() {
  CamTween(menuCamPos, "menuCamPos");
}

void MenuManager::GarageCamTween() {
  CamTween(garageCamPos, "garageCamPos");
}

void MenuManager::CamTween(GameObject* marker, const char* which) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::LogWarning("MenuManager: no main camera to move");
    return;
  }
  if (!Alive(marker)) {
    engine::LogWarning("MenuManager on {}: no {} marker", gameObject()->Path(), which);
    return;
  }
  const engine::Vec3 position = marker->transform().position();
  const engine::Vec3 angles = marker->transform().eulerAngles();
  GameObject* cameraObject = camera->gameObject();
  engine::Tween::MoveTo(cameraObject, engine::TweenArgs{{"x", position.x},
                                                        {"y", position.y},
                                                        {"z", position.z},
                                                        {"time", kCamTweenSeconds},
                                                        {"delay", 0},
                                                        {"easetype", "easeOutExpo"}});
  engine::Tween::RotateTo(cameraObject, engine::TweenArgs{{"x", angles.x},
                                                          {"y", angles.y},
                                                          {"z", angles.z},
                                                          {"time", kCamTweenSeconds},
                                                          {"delay", 0},
                                                          {"easetype", "easeOutExpo"}});
}

void MenuManager::ShowLb() {
  if (auto* ads = Ads("ShowLb")) ads->ShowLeaderBoards();
}

void MenuManager::ShowAch() {
  if (auto* ads = Ads("ShowAch")) ads->ShowAchievements();
}

void MenuManager::ShowMoreGames() {
  if (auto* ads = Ads("ShowMoreGames")) ads->ShowMoreGames();
}

void MenuManager::ShowAds() {
  if (!services::DovEdozizEvedazo::instance) {
    engine::LogWarning("MenuManager.ShowAds: no ad SDK bridge; no interstitial shown");
    return;
  }
  services::DovEdozizEvedazo::instance->ShowInterstitial();
}

}  // namespace frontend
