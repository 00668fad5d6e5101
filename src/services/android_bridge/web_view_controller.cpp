/*
 * Passes the game's web-view requests to static methods of the Java plugin and keeps two flags
 * that decide what a back press does. Start sets up the plugin's toast object; after that, each
 * page request asks the link source for its address at the moment of the call. The plugin reports
 * back through the `std::string` callbacks, and zelvohideWebView clears both flags.
 */
#include "services/android_bridge/web_view_controller.h"

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/android/application.h"
#include "platform/android/url_opening.h"
#include "platform/settings/settings.h"

namespace services {

void WebViewController::Describe(engine::Description<WebViewController>& d) {
  using T = WebViewController;
  d.Field("showWebView", &T::showWebView);
  d.Field("showExitView", &T::showExitView);
  d.Op("SetToastObj", &T::SetToastObj);
  d.Op("LoadDummyUrls", &T::LoadDummyUrls);
  d.Op("ShowToastMsg", &T::ShowToastMsg);
  d.Op("ShowMoreGames", &T::ShowMoreGames);
  d.Op("BackPressedAction", &T::BackPressedAction);
  d.Op("OpenLink", &T::OpenLink);
  d.Op("ExitApp", &T::ExitApp);
  d.Op("zelvohideWebView", &T::zelvohideWebView);
}

void WebViewController::Awake() {
  instance = this;
  // Set in Awake, so the object already has its callback name when Start makes the first plugin
  // call.
  gameObject()->SetName(std::string(platform::android::kWebViewCallbackObject));
}

void WebViewController::Start() {
  SetToastObj();
}

void WebViewController::OnDestroy() {
  // A later controller may have taken over `instance`; only the one it still names clears it.
  if (instance == this) instance = nullptr;
}

std::string WebViewController::ExitLink() {
  return linkSource_ ? linkSource_->ExitLink() : std::string();
}

std::string WebViewController::MgLink() {
  return linkSource_ ? linkSource_->MgLink() : std::string();
}

void WebViewController::SetToastObj() {
  CallPlugin("SetToastObj");
}

void WebViewController::LoadDummyUrls() {
  // Before a link source registers, both calls pass an empty address.
  CallPlugin("LoadDummyExitView", ExitLink());
  CallPlugin("LoadDummyMoreGamesView", MgLink());
}

void WebViewController::ShowToastMsg(std::string msg) {
  engine::LogInfo("----------- callToShowToastMsg");
  CallPlugin("ShowToastMessage", msg);
}

void WebViewController::ShowMoreGames() {
  // Set first: the page counts as asked for even when the plugin call fails.
  showWebView = true;
  CallPlugin("showMoreGamesView", MgLink(), platform::android::ApplicationIdentifier());
}

// One press deals with one page. If both flags are set, the first press clears showWebView, the
// second showExitView, and the third asks for the exit page.
void WebViewController::BackPressedAction() {
  // Each flag changes only once its plugin call has returned.
  if (showWebView) {
    CallPlugin("hideWebView");
    showWebView = false;
  } else if (showExitView) {
    CallPlugin("hideWebView");
    showExitView = false;
  } else {
    CallPlugin("showExitView", ExitLink(), platform::android::ApplicationIdentifier());
    showExitView = true;
  }
}

void WebViewController::OpenLink(std::string str) {
  engine::LogInfo("---------- OpenLink={}", str);
  // The two parts are joined with nothing between them, so the setting must carry any separator
  // itself.
  platform::android::OpenURL(platform::Settings::Current().GetString("links.store_prefix") + str);
}

void WebViewController::ExitApp(std::string /*str*/) {
  engine::LogInfo("---------- ExitApp");
  engine::Engine::Current().RequestQuit();
}

void WebViewController::zelvohideWebView(std::string /*str*/) {
  engine::LogInfo("---------- zelvohideWebView");
  // Without this reset the next back press would call hideWebView again instead of showing the
  // exit page.
  showWebView = false;
  showExitView = false;
}

}  // namespace services
