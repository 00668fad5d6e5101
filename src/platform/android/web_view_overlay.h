#pragma once
// The web-view plugin's open page drawn over the whole window, since the desktop cannot draw
// the web page itself: what page it is, its address, and the plugin's controls. It takes every
// tap meant for the game behind it and survives scene changes, as the plugin's activity does.
//
//   Web View                 Canvas above the game's pages (below toasts and full-screen ads)
//     Page                   backdrop
//       Title                "MORE GAMES" or "EXIT GAME?"
//       Address              the page's address
//       OpenInBrowser        "OPEN IN BROWSER": the address in the desktop browser
//       StorePage            "STORE PAGE": the plugin's "OpenLink" with the game's package
//       Exit                 "EXIT": the plugin's "ExitApp" (exit page only)
//       Close                "CLOSE": the plugin closes its pages, then "zelvohideWebView"

#include "engine/core/behaviour.h"

namespace platform::android {

struct WebViewPage;

class WebViewOverlay : public engine::Behaviour {
  DV_BEHAVIOUR(WebViewOverlay, engine::Behaviour)
 public:
  static constexpr int kSortOrder = 28000;

  // Shows `page` (null: removes the overlay). Nothing without an engine.
  static void Present(const WebViewPage* page);
  static WebViewOverlay* Showing() { return showing_; }

  void OnDestroy() override;

 private:
  void Build(const WebViewPage& page);

  static inline WebViewOverlay* showing_ = nullptr;
  engine::GameObject* page_ = nullptr;
};

}  // namespace platform::android
