// The ad manager at start-up: the welcome gift on the first start, the menu once per run, and
// the loading overlay until the menu is there.
#include "engine/core/log.h"
#include "monetisation/ad_manager.h"
#include "monetisation/menu_ad_page.h"
#include "monetisation/session_count.h"
#include "monetisation/welcome_gift_page.h"
#include "platform/prefs/preference_store.h"

namespace monetisation {

namespace {

constexpr std::string_view kGiftKey = "IsGotWelcomeGift";
constexpr int kMenuBuildIndex = 1;
// How long the menu waits for its ad image before it opens without one.
constexpr float kMenuAdImageWait = 8.0f;

}  // namespace

void AdManager::Start() {
  SetShown(Loading, true);
  LoadFirstScene();
  CountApplicationStart();
  gameObject()->SetName("AdManager");
  SetInitialAdIndex();
}

void AdManager::SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void AdManager::LoadFirstScene() {
  SetShown(Loading, false);
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  if (store.HasKey(kGiftKey)) {
    if (IsMenuLoaded) return;
    engine::LogInfo("------OpenMenuScene");
    SetShown(Loading, true);
    StartOpenMenuScene(menuAdImg ? 0.0f : kMenuAdImageWait, false);
    return;
  }
  engine::LogInfo("------Give welcome gift");
  // Handed out from now on, claimed or not: a player who quits here is not offered it again.
  store.SetString(kGiftKey, "true");
  if (!WelcomeGiftPage::instance) {
    engine::LogWarning("AdManager: no welcome gift page in this scene; going on to the menu");
    LoadFirstScene();
    return;
  }
  WelcomeGiftPage::instance->Open();
}

engine::Coroutine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  co_await engine::WaitForSeconds(waitTime);
  if (IsMenuLoaded) co_return;
  engine::LogInfo("------ OpenMenuScene IsMenuLoaded={} IsFromXml={}", IsMenuLoaded, IsFromXml);
  engine::SceneManager::LoadScene(kMenuBuildIndex);
  IsMenuLoaded = true;
}

void AdManager::StartOpenMenuScene(float waitTime, bool IsFromXml) {
  StartCoroutine(OpenMenuScene(waitTime, IsFromXml));
}

void AdManager::OnSceneLoaded(const engine::Scene& scene) {
  engine::LogInfo("------ OnSceneLoaded {} mode=Single", scene.name);
  if (scene.buildIndex != kMenuBuildIndex) return;
  SetShown(Loading, false);
  if (AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened && MenuAdPage::instance) {
    MenuAdPage::instance->Open();
    IsMenuAdOpened = true;
  }
}

}  // namespace monetisation
