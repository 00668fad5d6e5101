#pragma once
// A widget that is drawn: an Image or a Text. Its rectangle is its object's; it takes taps
// while raycastTarget is on (whatever its colour, so a clear image still blocks the widgets
// behind it).

#include "engine/core/behaviour.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"

namespace engine {

class Graphic : public Behaviour {
  DV_BEHAVIOUR(Graphic, Behaviour)
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  static void Describe(Description<Graphic>& d);

  Rect ScreenRect() const;

  // The alpha of the colour, the usual target of a fade.
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

}  // namespace engine
