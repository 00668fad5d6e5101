#pragma once
// A scrolling view: its content (a RectTransform below it, usually larger than the viewport)
// moves inside the viewport (its own rectangle unless one is given). Normalised positions
// say where along the content the view stands: horizontally 0 shows the content's left end
// and 1 its right end; vertically 0 the bottom and 1 the top. Setting one moves the content's
// local position. Dragging the pointer across the view moves the content too, and a drag
// cancels the click of the button it started on.
//
// An axis that does not scroll (horizontal or vertical off) ignores writes to its position;
// when the content is no larger than the viewport along an axis its position reads 0 (or 1
// when the content has been moved past the view's start) and writes change nothing.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour {
  DV_BEHAVIOUR(ScrollRect, Behaviour)
 public:
  enum class MovementType {
    Unrestricted,  // positions outside 0..1 move the content past its ends
    Clamped,       // positions are kept within 0..1, so the content never leaves the view
  };

  // Must be the ScrollRect's own object or below it; anything else is refused with a warning.
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;

  static void Describe(Description<ScrollRect>& d);

  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  Vec2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
  void SetNormalizedPosition(Vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
  }

  // Moves the content with the pointer by `screenDelta` pixels along the scrolling axes.
  void DragBy(Vec2 screenDelta);

 private:
  struct Geometry;
  bool Measure(Geometry* g) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  bool AxisOn(int axis) const { return axis == 0 ? horizontal : vertical; }

  mutable bool warned_ = false;
};

}  // namespace engine
