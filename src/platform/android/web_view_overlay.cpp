/*
 * Draws one web-view page as a UI tree over the whole window and keeps a single root for it.
 * Present makes the root for the first page and reuses it afterwards, while Build replaces only
 * the Page child beneath. The buttons carry no page data: each calls CurrentWebViews(), which
 * works on the page on top at the moment of the tap and calls Present again when its pages change.
 */
#include "platform/android/web_view_overlay.h"

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/android/web_view_plugin.h"

namespace platform::android {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBackdrop{0.97f, 0.97f, 0.98f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.14f, 1.0f};
constexpr Color kButton{0.16f, 0.4f, 0.85f, 1.0f};
constexpr Color kButtonInk{1.0f, 1.0f, 1.0f, 1.0f};

GameObject* Place(std::string name, engine::Transform* parent, Vec2 anchor, Vec2 size) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<engine::RectTransform>()->SetAnchor(anchor, size);
  return o;
}

engine::Text* Words(GameObject* on, std::string text, int size, Color color) {
  auto* t = on->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = color;
  // Text takes no taps, so a label stretched over its button does not stand between the tap and
  // the button.
  t->raycastTarget = false;
  return t;
}

void Control(engine::Transform* parent, std::string name, std::string label, Vec2 anchor,
             std::function<void()> action) {
  GameObject* button = Place(std::move(name), parent, anchor, Vec2(360.0f, 72.0f));
  button->AddComponent<engine::Image>()->color = kButton;
  button->AddComponent<engine::Button>()->onClick.AddListener(std::move(action));
  GameObject* words = GameObject::Create("Label", &button->transform());
  words->AddComponent<engine::RectTransform>()->SetStretch(Vec2(0.0f), Vec2(1.0f), Vec2(0.0f),
                                                           Vec2(0.0f));
  Words(words, std::move(label), 28, kButtonInk);
}

}  // namespace

void WebViewOverlay::Present(const WebViewPage* page) {
  // Removal is handled before the engine check and does not touch showing_ itself; OnDestroy
  // clears it.
  if (!page) {
    if (showing_) GameObject::Destroy(showing_->gameObject());
    return;
  }
  if (!engine::Engine::HasCurrent()) return;
  if (!showing_) {
    GameObject* root = GameObject::Create("Web View");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortOrder = kSortOrder;
    // Marking the root once covers later pages as well, since Build parents each of them to it.
    GameObject::DontDestroyOnLoad(root);
    showing_ = root->AddComponent<WebViewOverlay>();
  }
  showing_->Build(*page);
}

void WebViewOverlay::Build(const WebViewPage& page) {
  // The whole old page goes rather than being updated, so an exit page's extra button cannot
  // linger when a more-games page follows.
  if (page_) GameObject::Destroy(page_);
  page_ = GameObject::Create("Page", &gameObject()->transform());
  page_->AddComponent<engine::RectTransform>()->SetStretch(Vec2(0.0f), Vec2(1.0f), Vec2(0.0f),
                                                           Vec2(0.0f));
  page_->AddComponent<engine::Image>()->color = kBackdrop;  // takes the taps meant for the game
  engine::Transform* on = &page_->transform();
  // The kind picks the title, adds the Exit button and moves Close.
  const bool exit = page.kind == WebViewPage::Kind::Exit;

  Words(Place("Title", on, Vec2(0.5f, 0.85f), Vec2(1000.0f, 90.0f)),
        exit ? "EXIT GAME?" : "MORE GAMES", 56, kInk);
  Words(Place("Address", on, Vec2(0.5f, 0.7f), Vec2(1100.0f, 60.0f)), page.link, 26, kInk);

  // These actions capture nothing on purpose: `page` refers to an element of the caller's list,
  // which may be gone by the time a button is tapped.
  Control(on, "OpenInBrowser", "OPEN IN BROWSER", Vec2(0.5f, 0.52f),
          [] { CurrentWebViews().OpenInBrowser(); });
  Control(on, "StorePage", "STORE PAGE", Vec2(0.5f, 0.4f),
          [] { CurrentWebViews().OpenStorePage(); });
  if (exit) Control(on, "Exit", "EXIT", Vec2(0.5f, 0.28f), [] { CurrentWebViews().ExitGame(); });
  // Close sits one step of 0.12 below the last button: at 0.28 under STORE PAGE (0.4), or at 0.16
  // when Exit already occupies 0.28.
  Control(on, "Close", "CLOSE", Vec2(0.5f, exit ? 0.16f : 0.28f),
          [] { CurrentWebViews().Close(); });
}

void WebViewOverlay::OnDestroy() {
  if (showing_ == this) showing_ = nullptr;
}

}  // namespace platform::android
