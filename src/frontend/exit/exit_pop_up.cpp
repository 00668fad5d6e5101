/*
 * Polls the back key each frame and routes a press one of three ways: to the web-view bridge, to
 * closing the native popup, or to opening it. The flag isNativeExtiOpened carries the popup's
 * state from one press to the next, and the static instance points at the popup that woke last.
 */
#include "frontend/exit/exit_pop_up.h"
#include "engine/core/description.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/spring_in.h"
#include "engine/tween/tween.h"
#include "monetisation/ad_manager.h"
#include "platform/prefs/preference_store.h"
#include "services/android_bridge/web_view_controller.h"

namespace frontend {

void ExitPopUp::Describe(engine::Description<ExitPopUp>& d) {
  using T = ExitPopUp;
  d.Static("instance", &T::instance);
  d.Field("ExitInNoNet", &T::ExitInNoNet);
  d.Field("PopUp", &T::PopUp);
  d.Field("YesBtn", &T::YesBtn);
  d.Field("NoBtn", &T::NoBtn);
  d.Field("isNativeExtiOpened", &T::isNativeExtiOpened);
  d.Op("BackPressed", &T::BackPressed);
  d.Op("YesClick", &T::YesClick);
  d.Op("NoClick", &T::NoClick);
}

void ExitPopUp::Awake() {
  instance = this;
  if (ExitInNoNet) ExitInNoNet->SetActive(false);
}

void ExitPopUp::OnDestroy() {
  // Another popup may have claimed the pointer in its own Awake, so it is cleared only while it
  // still points here.
  if (instance == this) instance = nullptr;
}

void ExitPopUp::Update() {
  if (engine::Input::GetBackKeyDown()) BackPressed();
}

void ExitPopUp::BackPressed() {
  const monetisation::AdManager* ads = monetisation::AdManager::instance;
  services::WebViewController* web = services::WebViewController::instance;
  const bool webViewOpen = web && (web->showWebView || web->showExitView);
  const bool online = ads && ads->isWifi_OR_Data_Availble();
  // An open web view only stands in for being online; the ad manager, its exit link and the
  // controller are needed either way. With the native popup open this branch is skipped, so the
  // press closes it even when online.
  if ((online || webViewOpen) && !isNativeExtiOpened && ads && !ads->ExitLink.empty() && web) {
    web->BackPressedAction();
    return;
  }
  if (isNativeExtiOpened) {
    NoClick();
    return;
  }
  OpenNativeExit();
}

void ExitPopUp::OpenNativeExit() {
  if (ExitInNoNet) ExitInNoNet->SetActive(true);
  // Ends what still runs on the panel from an earlier opening before the new spring starts.
  if (PopUp) engine::Tween::Stop(PopUp);
  engine::SpringPanelIn(PopUp);
  // Both buttons start again from full size, so a reopened popup animates afresh.
  engine::SpringButtonIn(YesBtn, 0.4f);
  engine::SpringButtonIn(NoBtn, 0.5f);
  isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() {
  engine::LogInfo("Application quit");
  // Preferences are written out before the quit is requested, not left to the shutdown.
  platform::PreferenceStore::Current().SyncToDisk();
  engine::Engine::Current().RequestQuit();
}

void ExitPopUp::NoClick() {
  if (ExitInNoNet) ExitInNoNet->SetActive(false);
  isNativeExtiOpened = false;
}

}  // namespace frontend
