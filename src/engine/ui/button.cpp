/*
 * Turns pointer events into a button's click and tint. A press sets pressed_ if the button is
 * interactable and a release clears it. OnPointerClick goes through the same Click that is offered
 * as a described operation, so both meet the same checks.
 */
#include "engine/ui/button.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::Describe(Description<Button>& d) {
  d.Field("interactable", &Button::interactable);
  d.Op("Click", &Button::Click);
}

bool Button::BindOnClick(Behaviour* target, std::string_view op, std::vector<Value> args) {
  return onClick.AddOpListener(target, op, std::move(args));
}

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(*gameObject());
}

bool Button::Click() {
  if (!IsInteractable() || !isActiveAndEnabled()) return false;
  onClick.Invoke(gameObject());
  return true;
}

Color Button::CurrentTint() const {
  if (transition != Transition::ColorTint) return Color::White();
  // Disabled wins over pressed: a button turned off while held shows disabledColor at once.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

bool Button::Targets(const Graphic* g) const {
  if (!g) return false;
  if (targetGraphic.handle() != Handle{}) return targetGraphic == g;  // set, perhaps gone since
  // Of several Graphics on the object, only the one GetComponent returns is tinted.
  return g->gameObject() == gameObject() && gameObject()->GetComponent<Graphic>() == g;
}

void Button::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

}  // namespace engine
