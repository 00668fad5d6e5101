/*
 * Small builders from which the menu's pages are put together. Place and Fill create an object
 * with its rectangle, and the others add images, text and buttons on top of them. The builders
 * that return a component do so to let the caller wire it up or change it later.
 */
#include "frontend/menu/menu_widgets.h"

#include "engine/ui/rect_transform.h"
#include "frontend/menu/menu_pictures.h"

namespace frontend {

namespace menu_ui {

using engine::GameObject;
using engine::Vec2;

GameObject* Place(GameObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* o = GameObject::Create(std::move(name), &parent->transform());
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchor(anchor, size);
  rt->SetAnchoredPosition(position);
  return o;
}

GameObject* Fill(GameObject* parent, std::string name) {
  GameObject* o = GameObject::Create(std::move(name), &parent->transform());
  o->AddComponent<engine::RectTransform>()->SetStretch(Vec2(0.0f), Vec2(1.0f));
  return o;
}

GameObject* Page(GameObject* canvas, std::string name, engine::Color background) {
  GameObject* page = Fill(canvas, std::move(name));
  // A fully transparent background adds no image at all, so such a page is just a container.
  if (background.a > 0.0f) AddImage(page, background);
  page->SetActive(false);
  return page;
}

engine::Image* AddImage(GameObject* o, engine::Color color, std::string_view picture) {
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  // Without a picture name the sprite stays unset and the image has only its colour.
  if (!picture.empty()) image->sprite = engine::Sprite::Named(std::string(picture));
  return image;
}

engine::Text* Label(GameObject* parent, std::string name, std::string text, Vec2 anchor,
                    Vec2 position, Vec2 size, int fontSize, engine::TextAnchor align,
                    engine::Color color) {
  GameObject* o = Place(parent, std::move(name), anchor, position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->alignment = align;
  label->color = color;
  // Labels do not take the pointer; a button's caption is as large as the button and would
  // otherwise lie in the way of its clicks.
  label->raycastTarget = false;
  return label;
}

engine::Button* TextButton(GameObject* parent, std::string name, std::string caption, Vec2 anchor,
                           Vec2 position, Vec2 size, engine::Color color, int fontSize) {
  GameObject* o = Place(parent, std::move(name), anchor, position, size);
  AddImage(o, color, kButtonPicture);
  auto* button = o->AddComponent<engine::Button>();
  Label(o, "Caption", std::move(caption), Vec2(0.5f), Vec2(0.0f), size, fontSize);
  return button;
}

// Returns the amount's text, which starts at "0" and is the caller's to update. The coin spans 14
// to 58 of the 250 width and the amount 68 to 238, so the two do not overlap.
engine::Text* CoinCounter(GameObject* parent, std::string name, Vec2 anchor, Vec2 position) {
  GameObject* box = Place(parent, std::move(name), anchor, position, Vec2(250.0f, 64.0f));
  AddImage(box, kPanel, kButtonPicture);
  AddImage(Place(box, "Coin", Vec2(0.0f, 0.5f), Vec2(36.0f, 0.0f), Vec2(44.0f)), kGold,
           kCoinPicture)
      ->raycastTarget = false;
  return Label(box, "Amount", "0", Vec2(0.5f), Vec2(28.0f, 0.0f), Vec2(170.0f, 60.0f), 32,
               engine::TextAnchor::MiddleRight, kGold);
}

// Returns the inner box, so that callers can add buttons to it, but `name` and the hidden state
// belong to the full-screen blocker around it. To show the panel, activate the box's parent;
// activating the box alone shows nothing.
GameObject* ModalPanel(GameObject* parent, std::string name, std::string title, std::string message,
                       Vec2 boxSize) {
  GameObject* blocker = Fill(parent, std::move(name));
  AddImage(blocker, engine::Color{0.0f, 0.0f, 0.0f, 0.65f});
  GameObject* box = Place(blocker, "Box", Vec2(0.5f), Vec2(0.0f), boxSize);
  AddImage(box, engine::Color{0.10f, 0.12f, 0.17f, 0.97f}, kButtonPicture);
  Label(box, "Title", std::move(title), Vec2(0.5f, 1.0f), Vec2(0.0f, -55.0f),
        Vec2(boxSize.x - 40.0f, 70.0f), 40, engine::TextAnchor::MiddleCenter, kAccent);
  Label(box, "Message", std::move(message), Vec2(0.5f), Vec2(0.0f, 10.0f),
        Vec2(boxSize.x - 60.0f, 90.0f), 26);
  blocker->SetActive(false);
  return box;
}

}  // namespace menu_ui

}  // namespace frontend
