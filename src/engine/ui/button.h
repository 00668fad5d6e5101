#pragma once
// A button: a tap (down and up over it) runs onClick while it is interactable. A button that
// is not interactable still takes the tap, so nothing behind it is clicked, but does nothing
// and shows its disabled tint. The tint colours its target graphic (by default the Graphic on
// its own object).

#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/color.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

class Button : public Behaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  DV_BEHAVIOUR(Button, Behaviour)
 public:
  enum class Transition { None, ColorTint };

  bool interactable = true;
  // A graphic destroyed later just stops matching. Never set means the Graphic on the
  // button's own object.
  Ref<Graphic> targetGraphic;
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  UiEvent onClick;

  static void Describe(Description<Button>& d);

  // Binds a described operation of `target` to the click, as scene data does.
  bool BindOnClick(Behaviour* target, std::string_view op, std::vector<Value> args = {});

  // interactable, and no CanvasGroup above turns interaction off.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // What a tap does: onClick when interactable. Answers whether it ran.
  bool Click();
  // The tint for the target graphic now.
  Color CurrentTint() const;
  // Whether `g` is the graphic this button tints.
  bool Targets(const Graphic* g) const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
