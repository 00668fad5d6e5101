#pragma once
// Drives the maker's web-view plugin (the Java class
// "com.kestova.webviewhandler.WebViewActivity"): its toasts, the more-games and exit pages it
// shows over the game, and what the back key does while the plugin is involved. The plugin
// calls back OpenLink, ExitApp and zelvohideWebView by name on this controller's object, which
// therefore carries the name the plugin calls (kWebViewCallbackObject).
//
// A plugin call that fails (no such class or method, or the plugin raising an error) throws
// the Java error on to the caller, with the class handle released and the view flags as they
// were (ShowMoreGames sets its flag before it calls).
//
// The pages' addresses come from the remote configuration, which the ad manager holds: it
// registers itself as the LinkSource. Reach the controller through `instance`.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "platform/android/android_java.h"
#include "platform/android/web_view_plugin.h"

namespace services {

class WebViewController : public engine::Behaviour {
  DV_BEHAVIOUR(WebViewController, engine::Behaviour)
 public:
  // Where ExitLink and MgLink come from.
  class LinkSource {
   public:
    virtual ~LinkSource() = default;
    virtual std::string ExitLink() const = 0;
    virtual std::string MgLink() const = 0;
  };
  // The source registers itself when it is created and takes itself away when it goes; until
  // one is there both addresses are empty.
  static void SetLinkSource(const LinkSource* source) { linkSource_ = source; }
  static const LinkSource* linkSource() { return linkSource_; }

  static inline WebViewController* instance = nullptr;

  // The more-games page has been asked for and not hidden since.
  bool showWebView = false;
  // The exit page has been asked for and not hidden since.
  bool showExitView = false;

  static void Describe(engine::Description<WebViewController>& d);

  // A static method of the plugin class with these arguments; its errors reach the caller.
  template <class... A>
  static void CallPlugin(std::string_view method, const A&... args) {
    platform::android::AndroidJavaClass plugin(platform::android::kWebViewPluginClass);
    plugin.CallStatic(method, args...);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetToastObj();
  // Once the configuration has supplied both addresses: the plugin loads both pages ahead.
  void LoadDummyUrls();
  void ShowToastMsg(std::string msg);
  void ShowMoreGames();
  void BackPressedAction();

  // From the plugin.
  void OpenLink(std::string str);
  void ExitApp(std::string str);
  void zelvohideWebView(std::string str);

  static std::string ExitLink();
  static std::string MgLink();

 private:
  static inline const LinkSource* linkSource_ = nullptr;
};

}  // namespace services
