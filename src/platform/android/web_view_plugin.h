#pragma once
// The desktop stand-in for the maker's web-view plugin, the Java class
// "com.kestova.webviewhandler.WebViewActivity". Its static methods, with their Java arguments:
//
//   SetToastObj()                                  ShowToastMessage(String message)
//   LoadDummyExitView(String link)                 LoadDummyMoreGamesView(String link)
//   showMoreGamesView(String link, String package) showExitView(String link, String package)
//   hideWebView()                                  FBShare(String link)
//   shareIt(int kind)
//
// A toast is the game's toast. A shown page goes on top of the pages already open; hideWebView
// takes the top one away. On Android the plugin draws the web page; the desktop cannot, so in
// the window each page is a full-window overlay (web_view_overlay.h) with the page's address, a
// button that opens it in the desktop browser, and the plugin's own controls. Headless the
// pages are only kept here, for the driver and tests to look at.
//
// The plugin's own controls call the game back by name, as the real plugin does, on the object
// named kCallbackObject, each with one text: "OpenLink" (a package whose store page to open),
// "ExitApp" and "zelvohideWebView" (the plugin has closed its pages itself).

#include <string>
#include <string_view>
#include <vector>

#include "platform/android/java_class.h"

namespace platform::android {

inline constexpr std::string_view kWebViewPluginClass =
    "com.kestova.webviewhandler.WebViewActivity";
inline constexpr std::string_view kWebViewCallbackObject = "WebViewController";

struct WebViewPage {
  enum class Kind { MoreGames, Exit };
  Kind kind = Kind::MoreGames;
  std::string link;
  std::string packageId;
  bool operator==(const WebViewPage&) const = default;
};

class DesktopWebViews {
 public:
  // What the game has asked of the plugin so far.
  bool toastObjectSet() const { return toastObjectSet_; }
  const std::string& preloadedExitLink() const { return preloadedExitLink_; }
  const std::string& preloadedMoreGamesLink() const { return preloadedMoreGamesLink_; }
  // The pages open, the one on top last.
  const std::vector<WebViewPage>& open() const { return open_; }

  // Whether open pages are drawn over the game (the window) or only kept (headless, the start).
  void SetDrawn(bool drawn);
  bool drawn() const { return drawn_; }

  // The plugin's own controls, on the page on top.
  void OpenInBrowser();  // the page's address through the ordinary URL opening
  void OpenStorePage();  // "OpenLink" with the package the page was given
  void ExitGame();       // "ExitApp"
  void Close();          // every page closed, then "zelvohideWebView"

  // Back to a freshly started plugin (tests).
  void Reset();

 private:
  friend JavaClassDef WebViewPluginClass();
  void Show(WebViewPage page);
  void HideTop();
  // Brings the overlay in line with the open pages.
  void Sync();

  bool toastObjectSet_ = false;
  std::string preloadedExitLink_;
  std::string preloadedMoreGamesLink_;
  std::vector<WebViewPage> open_;
  bool drawn_ = false;
};

DesktopWebViews& CurrentWebViews();

// Calls `method` by name with `text` on the first behaviour of the object named
// kWebViewCallbackObject that has it, as the plugin's messages reach the game. A missing
// object or operation is logged.
void SendPluginMessage(std::string_view method, const std::string& text);

JavaClassDef WebViewPluginClass();

}  // namespace platform::android
