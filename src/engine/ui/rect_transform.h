#pragma once
// Where a widget sits in its parent's rectangle, in canvas units.
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   sizeDelta             the widget's size minus the anchor box's size (the plain size when
//                         both anchors are equal; the insets when they stretch)
//   pivot                 the point of the widget (fractions of its own size) that the
//                         position places, and the point it scales about
//   anchoredPosition      the pivot's offset from the anchor box's reference point
//
// anchoredPosition is the object's Transform localPosition x and y (z is ignored), and the
// Transform's localScale x and y scale the widget and its children about the pivot. So a tween
// that moves or scales the object locally moves or scales the widget, and setting the local
// position to (0, 0, 0) puts the pivot on the anchors. Rotation does not apply to widgets.
//
// An object below a canvas without a RectTransform fills its parent (anchors 0 and 1, no size
// delta) and still applies its local position and scale. The canvas's own object always
// covers the screen.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform : public Behaviour {
  DV_BEHAVIOUR(RectTransform, Behaviour)
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 sizeDelta{100.0f};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // Places the widget at a fixed size around a single anchor point.
  void SetAnchor(Vec2 anchor, Vec2 size);
  // Stretches the widget over the anchor box less the insets (left, bottom) and (right, top).
  void SetStretch(Vec2 anchorLo, Vec2 anchorHi, Vec2 insetLowerLeft = Vec2(0.0f),
                  Vec2 insetUpperRight = Vec2(0.0f));

  // The widget's rectangle in its own canvas units, pivot at (0, 0), before its own scale.
  Rect rect() const;
  // On the screen in pixels (origin bottom-left), with every scale above and its own; zero
  // size when scaled to 0. Empty when the object is under no canvas.
  Rect ScreenRect() const;
  Vec2 ScreenCentre() const { return ScreenRect().centre(); }
  // The canvas the widget belongs to (the topmost one above it), or null.
  Canvas* canvas() const;
};

}  // namespace engine
