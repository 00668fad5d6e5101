/*
 * Builds the interface's widgets as small trees of game objects. Layer stretches over its whole
 * parent, while Panel and Label stand at a Spot through the shared Place helper. The two kinds of
 * button are a Panel with a Label child for the caption, plus a component that ties the press to
 * an operation named by a string. Each function returns the part its caller goes on to use: the
 * object for surfaces, the component for labels and buttons.
 */
#include "scenes/hud_widgets.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace scenes {

using engine::GameObject;

namespace {

void Place(GameObject* o, const Spot& at) {
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchor(at.anchor, at.size);
  rt->SetAnchoredPosition(at.position);
}

// Caption height follows the button's: 42 % of it, cut to a whole number and capped at 36. A
// button 74 high gets 31 (31.08 cut down); one 100 high would get 42 and is held to 36.
int CaptionSize(const Spot& at) {
  return static_cast<int>(std::min(at.size.y * 0.42f, 36.0f));
}

}  // namespace

GameObject* Layer(std::string name, engine::Transform* parent) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<engine::RectTransform>()->SetStretch(engine::Vec2(0.0f), engine::Vec2(1.0f));
  return o;
}

GameObject* Backdrop(std::string name, engine::Transform* parent, engine::Color color) {
  GameObject* o = Layer(std::move(name), parent);
  o->AddComponent<engine::Image>()->color = color;
  return o;
}

GameObject* Panel(std::string name, engine::Transform* parent, const Spot& at,
                  engine::Color color) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  Place(o, at);
  o->AddComponent<engine::Image>()->color = color;
  return o;
}

engine::Text* Label(std::string name, engine::Transform* parent, std::string text, const Spot& at,
                    int fontSize, engine::Color color, engine::TextAnchor alignment) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  Place(o, at);
  auto* label = o->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  // A caption covers its whole button, so it must let the pointer through to the button beneath
  // it.
  label->raycastTarget = false;
  return label;
}

engine::Button* TextButton(std::string name, engine::Transform* parent, std::string text,
                           const Spot& at, engine::Color color, engine::Behaviour* target,
                           std::string_view op, std::vector<engine::Value> args) {
  GameObject* o = Panel(std::move(name), parent, at, color);
  // Centred with no offset and given the button's own size, so the text is aligned within the full
  // face of the button.
  Label("Caption", &o->transform(), std::move(text),
        Spot{engine::Vec2(0.5f), engine::Vec2(0.0f), at.size}, CaptionSize(at));
  auto* button = o->AddComponent<engine::Button>();
  // Without a target the button is still built, just with nothing bound; a caller can bind it
  // later through the returned pointer.
  if (target) button->BindOnClick(target, op, std::move(args));
  return button;
}

engine::EventTrigger* HoldButton(std::string name, engine::Transform* parent, std::string text,
                                 const Spot& at, engine::Color color, engine::Behaviour* target,
                                 std::string_view op, engine::Value pressed,
                                 engine::Value released) {
  GameObject* o = Panel(std::move(name), parent, at, color);
  Label("Caption", &o->transform(), std::move(text),
        Spot{engine::Vec2(0.5f), engine::Vec2(0.0f), at.size}, CaptionSize(at));
  auto* trigger = o->AddComponent<engine::EventTrigger>();
  // Press and release share one operation and differ in the value alone: a steering button sends
  // -1 when pressed and 0 when let go, so the release undoes the press.
  trigger->BindPointerDown(target, op, {std::move(pressed)});
  trigger->BindPointerUp(target, op, {std::move(released)});
  return trigger;
}

}  // namespace scenes
