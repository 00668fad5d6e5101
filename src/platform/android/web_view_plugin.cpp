#include "platform/android/web_view_plugin.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "platform/android/activity.h"
#include "platform/android/toast.h"
#include "platform/android/url_opening.h"
#include "platform/android/web_view_overlay.h"

namespace platform::android {

namespace {

const char* KindName(WebViewPage::Kind kind) {
  return kind == WebViewPage::Kind::Exit ? "exit" : "more-games";
}

}  // namespace

void DesktopWebViews::SetDrawn(bool drawn) {
  // Pages opened while drawing was off are kept, so turning it on shows the top one at once.
  drawn_ = drawn;
  Sync();
}

void DesktopWebViews::Show(WebViewPage page) {
  // Logged before the move below, which may leave page.link empty.
  engine::LogInfo("WebViewActivity: the {} page {} opens", KindName(page.kind), page.link);
  open_.push_back(std::move(page));
  Sync();
}

void DesktopWebViews::HideTop() {
  if (open_.empty()) {
    engine::LogInfo("WebViewActivity: hideWebView with no page open");
    return;
  }
  engine::LogInfo("WebViewActivity: the {} page closes", KindName(open_.back().kind));
  // The page beneath, if there is one, becomes the top and Sync draws it again. The game gets no
  // message here, unlike in Close.
  open_.pop_back();
  Sync();
}

void DesktopWebViews::OpenInBrowser() {
  if (!open_.empty()) OpenURL(open_.back().link);
}

void DesktopWebViews::OpenStorePage() {
  if (!open_.empty()) SendPluginMessage("OpenLink", open_.back().packageId);
}

void DesktopWebViews::ExitGame() {
  if (!open_.empty()) SendPluginMessage("ExitApp", "");
}

void DesktopWebViews::Close() {
  // With no page open the game is not told anything, so a second Close sends no second message.
  if (open_.empty()) return;
  // The pages are cleared and the overlay synced before the message goes out. The game's handler
  // therefore finds nothing open, and a page it opens in reply is not swept away by this call.
  open_.clear();
  Sync();
  SendPluginMessage("zelvohideWebView", "");
}

void DesktopWebViews::Reset() {
  toastObjectSet_ = false;
  preloadedExitLink_.clear();
  preloadedMoreGamesLink_.clear();
  open_.clear();
  // Drawing is switched off too, so Sync passes null and removes the overlay; SetDrawn(true) is
  // needed before pages are drawn again.
  drawn_ = false;
  Sync();
}

void DesktopWebViews::Sync() {
  // The pointer into open_ holds only until the vector next changes. The overlay uses it during
  // the call and copies the link into its text, keeping no pointer to the page.
  const WebViewPage* top = drawn_ && !open_.empty() ? &open_.back() : nullptr;
  WebViewOverlay::Present(top);
}

DesktopWebViews& CurrentWebViews() {
  static DesktopWebViews views;
  return views;
}

void SendPluginMessage(std::string_view method, const std::string& text) {
  engine::LogInfo("WebViewActivity: {}(\"{}\") to {}", method, text, kWebViewCallbackObject);
  if (!engine::Engine::HasCurrent()) return;
  engine::GameObject* target = engine::GameObject::Find(kWebViewCallbackObject);
  if (!target) {
    engine::LogWarning("WebViewActivity: no object named {} takes {}", kWebViewCallbackObject,
                       method);
    return;
  }
  for (const auto& component : target->components()) {
    // Components are tried in their stored order, and those without an operation of this name are
    // passed over.
    if (!component->GetType().FindOp(method)) continue;
    const std::array<engine::Value, 1> args{engine::Value(text)};
    std::string error;
    if (!engine::CallOp(component.get(), method, args, nullptr, &error))
      engine::LogWarning("WebViewActivity: {} on {}: {}", method, kWebViewCallbackObject, error);
    // The search ends here even when the call failed, so one message is tried on one component at
    // most.
    return;
  }
  engine::LogWarning("WebViewActivity: nothing on {} takes {}", kWebViewCallbackObject, method);
}

JavaClassDef WebViewPluginClass() {
  JavaClassDef def;
  def.name = std::string(kWebViewPluginClass);
  auto& views = def.staticMethods;
  views["SetToastObj"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 0, "WebViewActivity.SetToastObj");
    // The lambdas may touch private members because WebViewPluginClass is a friend of
    // DesktopWebViews.
    CurrentWebViews().toastObjectSet_ = true;
    return std::monostate{};
  };
  views["ShowToastMessage"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "WebViewActivity.ShowToastMessage");
    Toast::Show(StringArg(args, 0, "WebViewActivity.ShowToastMessage"));
    return std::monostate{};
  };
  views["LoadDummyExitView"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "WebViewActivity.LoadDummyExitView");
    // The link is only remembered: no page opens, and Sync is not needed.
    CurrentWebViews().preloadedExitLink_ = StringArg(args, 0, "WebViewActivity.LoadDummyExitView");
    return std::monostate{};
  };
  views["LoadDummyMoreGamesView"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "WebViewActivity.LoadDummyMoreGamesView");
    CurrentWebViews().preloadedMoreGamesLink_ =
        StringArg(args, 0, "WebViewActivity.LoadDummyMoreGamesView");
    return std::monostate{};
  };
  // Makes the handler for both show methods, which differ only in kind and name. The handler
  // outlives this function, so it captures both by value; `method` is a view and must point at
  // text that lasts, as the literals below do.
  auto show = [](WebViewPage::Kind kind, std::string_view method) {
    return [kind, method](JavaArgs args) -> JavaValue {
      ExpectArgCount(args, 2, method);
      CurrentWebViews().Show(
          WebViewPage{kind, StringArg(args, 0, method), StringArg(args, 1, method)});
      return std::monostate{};
    };
  };
  views["showMoreGamesView"] =
      show(WebViewPage::Kind::MoreGames, "WebViewActivity.showMoreGamesView");
  views["showExitView"] = show(WebViewPage::Kind::Exit, "WebViewActivity.showExitView");
  views["hideWebView"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 0, "WebViewActivity.hideWebView");
    CurrentWebViews().HideTop();
    return std::monostate{};
  };
  views["FBShare"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "WebViewActivity.FBShare");
    ShareThroughClipboard(StringArg(args, 0, "WebViewActivity.FBShare"));
    return std::monostate{};
  };
  views["shareIt"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "WebViewActivity.shareIt");
    engine::LogInfo("WebViewActivity: shareIt({}): the desktop has no share screen",
                    IntArg(args, 0, "WebViewActivity.shareIt"));
    return std::monostate{};
  };
  return def;
}

}  // namespace platform::android
