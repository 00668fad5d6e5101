#pragma once
// Taps on the UI. At the Input stage of every frame the primary pointer's edges become
// pointer events (see pointer_events.h): down on the topmost widget hit, up to the object that
// got the down, a click when the pointer is let go over the click handler it went down on
// (a Button runs onClick then, if interactable). A drag of more than kUiDragThreshold pixels
// that started in a ScrollRect scrolls it and cancels the click. Handlers and listeners that
// throw are logged and the frame goes on.
//
// Hit-testing takes the topmost widget in draw order (see ui_walk.h) that is active and
// enabled, has raycastTarget on, is of non-zero size (a widget scaled to 0 cannot be hit),
// lies inside the RectMask2D rectangles above it, and has no CanvasGroup above it with
// blocksRaycasts off.
//
// A tap is the pointer going down in one frame and up in a later one:
//   Input::SetPointer(centre, true);  engine.Frame(dt);
//   Input::SetPointer(centre, false); engine.Frame(dt);
// (both reports may also come before one frame; the up is then seen in the frame after).

#include <optional>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class GameObject;
class Graphic;

inline constexpr float kUiDragThreshold = 10.0f;

struct UiHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
};

UiHit UiRaycastHit(Vec2 screenPoint);
// The object of the topmost widget at the point, or null.
GameObject* UiRaycast(Vec2 screenPoint);
// The object a tap at the point would reach: the click handler (a Button, say) above the
// topmost widget there, else its pointer-down handler; null when the tap would do nothing,
// including on a button that is not interactable.
GameObject* UiTargetAt(Vec2 screenPoint);

// Where an object under a canvas is on the screen (with or without a RectTransform); nothing
// outside every canvas. A driver taps an object at its centre; whether the tap reaches it is
// UiTargetAt(centre) == object.
std::optional<Rect> UiScreenRectOf(const GameObject& object);

// Starts pointer events for the current engine (once; every Canvas does it when it wakes).
void EnsureUiEvents();

}  // namespace engine
