#pragma once
// Layout: from a canvas down, each object's rectangle and the mapping of its local canvas units
// to screen pixels. Computed when asked, from the current screen and the objects' placement, so
// nothing goes stale when the screen or a tween changes something.

#include "engine/core/game_object.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

// Maps a point in an object's local space (canvas units, pivot at 0) to screen pixels.
struct UiSpace {
  Vec2 origin{0.0f};
  Vec2 scale{1.0f};
  Vec2 ToScreen(Vec2 local) const { return origin + scale * local; }
};

struct UiNode {
  UiSpace space;
  Rect local;   // pivot-relative, canvas units, before the object's own scale
  Rect screen;  // pixels; with a negative scale the rectangle is flipped back to positive size
};

Vec2 UiScreenSize();
UiNode LayoutCanvasRoot(const Canvas& canvas, Vec2 screenSize);
UiNode LayoutChild(const UiNode& parent, const GameObject& child);
// The topmost object above or at `object` that carries a Canvas, or null.
GameObject* TopCanvasObject(const GameObject& object);
// The layout of any object under a canvas; false (and `out` untouched) outside any canvas.
bool LayoutOf(const GameObject& object, UiNode* out);

}  // namespace engine
