/*
 * Converts between a widget's placement settings and its object's Transform, which holds the
 * position, and asks the layout for rectangles at each call, so none is cached here.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const {
  const Vec3& p = transform()->localPosition();
  return Vec2(p.x, p.y);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec3& p = transform()->localPosition();
  transform()->SetLocalPosition(Vec3(position.x, position.y, p.z));
}

void RectTransform::SetAnchor(Vec2 anchor, Vec2 size) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
}

void RectTransform::SetStretch(Vec2 anchorLo, Vec2 anchorHi, Vec2 insetLowerLeft,
                               Vec2 insetUpperRight) {
  anchorMin = anchorLo;
  anchorMax = anchorHi;
  // Uses the pivot as it stands, so set that first. With a parent 100 wide, full stretch, insets
  // 10 and 20 and pivot 0.5, the width is 70 and the shift 5 - 10 = -5: edges at 10 and 80.
  sizeDelta = -(insetLowerLeft + insetUpperRight);
  // Offsets the pivot so the edges land on the insets whatever the pivot is.
  const Vec2 shift = insetLowerLeft * (Vec2(1.0f) - pivot) - insetUpperRight * pivot;
  SetAnchoredPosition(shift);
}

Rect RectTransform::rect() const {
  UiNode node;
  return LayoutOf(*gameObject(), &node) ? node.local : Rect{};
}

Rect RectTransform::ScreenRect() const {
  UiNode node;
  return LayoutOf(*gameObject(), &node) ? node.screen : Rect{};
}

Canvas* RectTransform::canvas() const {
  GameObject* top = TopCanvasObject(*gameObject());
  return top ? top->GetComponent<Canvas>() : nullptr;
}

}  // namespace engine
