/*
 * Shows and hides the menu's rating and exit panels, opens the store page and starts the text
 * share. The handlers are registered by name in Describe, and panel changes go through SetShown.
 * The share runs as a coroutine that builds an Android send intent through Java calls once the
 * frame has ended. The static pointer is taken in Start and given back in OnDestroy, so it is null
 * until an instance has started.
 */
#include "engagement/rating/rate_us_and_share_manager.h"

#include "engagement/rating/store_links.h"
#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/android/activity.h"
#include "platform/android/android_java.h"
#include "platform/android/url_opening.h"
#include "platform/prefs/preference_store.h"
#include "progress/menu_click_sound.h"

namespace engagement {

namespace {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;

// An unset panel costs only a warning, so a scene may leave out either one; `what` just names it
// in the log.
void SetShown(engine::GameObject* panel, bool shown, const char* what) {
  if (!panel) {
    engine::LogWarning("RateUsAndShareManager: no {} in this scene", what);
    return;
  }
  panel->SetActive(shown);
}

}  // namespace

void RateUsAndShareManager::Describe(engine::Description<RateUsAndShareManager>& d) {
  using T = RateUsAndShareManager;
  d.Static("sharing", &T::sharing);
  d.Field("rateUsPanel", &T::rateUsPanel);
  d.Field("exitPanel", &T::exitPanel);
  // One setter serves both properties: it drops the written value and warns, so both texts keep
  // what the constructor gave them.
  auto fixed = [](T*, std::string) {
    engine::LogWarning("RateUsAndShareManager: the share texts are fixed");
  };
  d.Property(
      "subject", [](T* t) { return t->subject_; }, fixed);
  d.Property(
      "body", [](T* t) { return t->body_; }, fixed);
  d.Op("onRateUsButtonClicked", &T::onRateUsButtonClicked);
  d.Op("OnLaterButtonClicked", &T::OnLaterButtonClicked);
  d.Op("RateUs", &T::RateUs);
  d.Op("ExitPanelYesButtonClick", &T::ExitPanelYesButtonClick);
  d.Op("ExitPanelNoButtonClick", &T::ExitPanelNoButtonClick);
  d.Op("OnAndroidTextSharingClick", &T::OnAndroidTextSharingClick);
  d.Op("OniOSTextSharingClick", &T::OniOSTextSharingClick);
}

// The link is built once here, so settings changed later do not alter the shared text.
RateUsAndShareManager::RateUsAndShareManager()
    : subject_("Dravolin"), body_(StoreWebLink(kStorePackageId)) {}

void RateUsAndShareManager::Start() {
  sharing = this;
}

void RateUsAndShareManager::OnDestroy() {
  // Only the current holder clears the pointer: if another instance has started since, its entry
  // must stay.
  if (sharing == this) sharing = nullptr;
}

void RateUsAndShareManager::onRateUsButtonClicked() {
  progress::MenuClickSound();
  SetShown(rateUsPanel, true, "rating panel");
}

void RateUsAndShareManager::OnLaterButtonClicked() {
  progress::MenuClickSound();
  SetShown(rateUsPanel, false, "rating panel");
}

void RateUsAndShareManager::RateUs() {
  progress::MenuClickSound();
  // Stored before the store opens, so the flag records that the button was pressed, not that a
  // rating was given.
  platform::PreferenceStore::Current().SetInt("IsRateUs", 1);
  platform::android::OpenURL(StoreAppLink(kStorePackageId));
}

void RateUsAndShareManager::ExitPanelYesButtonClick() {
  progress::MenuClickSound();
  engine::LogInfo("Application quit");
  engine::Engine::Current().RequestQuit();
}

void RateUsAndShareManager::ExitPanelNoButtonClick() {
  progress::MenuClickSound();
  SetShown(exitPanel, false, "exit panel");
}

void RateUsAndShareManager::OnAndroidTextSharingClick() {
  progress::MenuClickSound();
  StartCoroutine(ShareTextInAndroid());
}

engine::Coroutine RateUsAndShareManager::ShareTextInAndroid() {
  co_await engine::EndOfFrame();
  try {
    AndroidJavaClass intentClass("android.content.Intent");
    AndroidJavaObject intent("android.content.Intent");
    intent.Call<AndroidJavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call<AndroidJavaObject>("setType", "text/plain");
    intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"),
                                   subject_);
    intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"),
                                   body_);
    // createChooser wraps the send intent in another intent, and that outer one is started.
    AndroidJavaObject chooser =
        intentClass.CallStatic<AndroidJavaObject>("createChooser", intent, "Share Via");
    platform::android::CurrentActivity().Call("startActivity", chooser);
  } catch (const platform::android::JavaException& e) {
    engine::LogError("Text share failed: {}", e.what());
  }
}

}  // namespace engagement
