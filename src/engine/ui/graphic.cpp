/*
 * Exposes a drawn widget's colour, tap flag and alpha by name, and computes its screen rectangle
 * from the layout on every call, zero-sized outside a canvas.
 */
#include "engine/ui/graphic.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void Graphic::Describe(Description<Graphic>& d) {
  d.Field("color", &Graphic::color);
  d.Field("raycastTarget", &Graphic::raycastTarget);
  d.Property(
      "alpha", [](Graphic* g) { return g->alpha(); }, [](Graphic* g, float a) { g->SetAlpha(a); });
}

Rect Graphic::ScreenRect() const {
  UiNode node;
  return LayoutOf(*gameObject(), &node) ? node.screen : Rect{};
}

}  // namespace engine
