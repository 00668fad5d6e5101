/*
 * The constructor clears the process-wide URL launcher and web views, gives the controller its
 * links, then loads a one-scene game and runs a frame. Its last step marks the log position; the
 * log helpers report from that mark on, while the others read the launcher and the plugin's open
 * pages directly. The destructor puts the shared state back for the next test, since none of it
 * belongs to the engine object.
 */
#pragma once
// A run of the game with the web-view controller on its own object, a recording URL opening,
// a freshly started plugin and Android classes as the desktop knows them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/android/custom_tabs_classes.h"
#include "platform/android/java_class.h"
#include "platform/android/url_opening.h"
#include "platform/android/web_view_plugin.h"
#include "services/android_bridge/web_view_controller.h"
#include "support/engine_test.h"

namespace android_bridge_test {

struct Links : services::WebViewController::LinkSource {
  std::string ExitLink() const override { return "https://pages.example.invalid/exit"; }
  std::string MgLink() const override { return "https://pages.example.invalid/more"; }
};

struct AndroidBridge : dravolin_test::TestEngine {
  AndroidBridge() {
    platform::android::SetUrlLauncher(nullptr);
    platform::android::CurrentWebViews().Reset();
    // The controller's class gets a pointer to the links member before the scene creates the
    // controller; the destructor takes it back before that member is gone.
    services::WebViewController::SetLinkSource(&links);
    engine.scenes().AddScene("Start", [] {
      engine::GameObject::Create("Bridge")->AddComponent<services::WebViewController>();
    });
    engine.LoadSceneNow(0);
    Frames(1);
    controller = services::WebViewController::instance;
    // Called for the position it writes to since, so that start-up lines stay out of Lines() and
    // Logged().
    engine::LogLinesSince(0, &since);
  }
  ~AndroidBridge() {
    services::WebViewController::SetLinkSource(nullptr);
    platform::android::CurrentWebViews().Reset();
    // Put back every class a test took away or replaced.
    platform::android::JavaClasses::Register(platform::android::WebViewPluginClass());
    platform::android::JavaClasses::Register(platform::android::CustomTabsBuilderClass());
    platform::android::JavaClasses::Register(platform::android::CustomTabsIntentClass());
    platform::android::SetUrlLauncher(nullptr);
  }

  std::vector<std::string> Opened() const {
    // The cast is unchecked: it holds while the current launcher is the recording one that
    // SetUrlLauncher(nullptr) leaves in place.
    return static_cast<platform::android::RecordingUrlLauncher&>(
               platform::android::CurrentUrlLauncher())
        .opened();
  }
  std::vector<engine::LogLine> Lines() const { return engine::LogLinesSince(since, nullptr); }
  bool Logged(engine::LogLevel level, const std::string& text) const {
    for (const engine::LogLine& l : Lines())
      if (l.level == level && l.text == text) return true;
    return false;
  }
  std::vector<platform::android::WebViewPage::Kind> OpenPages() const {
    std::vector<platform::android::WebViewPage::Kind> kinds;
    for (const auto& page : platform::android::CurrentWebViews().open()) kinds.push_back(page.kind);
    return kinds;
  }

  Links links;
  services::WebViewController* controller = nullptr;
  std::uint64_t since = 0;
};

}  // namespace android_bridge_test
