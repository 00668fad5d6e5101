/*
 * Computes where a UI object lies by walking down from its topmost canvas. LayoutOf finds that
 * canvas, collects the objects in between, lays out the canvas over the screen and then applies
 * LayoutChild once per level. Each step needs just the parent's node and the child's own
 * placement, and nothing is stored, so results follow the current transforms and screen size.
 */
#include "engine/ui/ui_layout.h"

#include <vector>

#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The defaults make an object without a RectTransform fill its parent.
struct Placement {
  Vec2 anchorMin{0.0f};
  Vec2 anchorMax{1.0f};
  Vec2 pivot{0.5f};
  Vec2 sizeDelta{0.0f};
};

Placement PlacementOf(const GameObject& o) {
  Placement p;
  if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
    p.anchorMin = rt->anchorMin;
    p.anchorMax = rt->anchorMax;
    p.pivot = rt->pivot;
    p.sizeDelta = rt->sizeDelta;
  }
  return p;
}

Rect ScreenOf(const UiSpace& space, const Rect& local) {
  // A negative scale swaps the corners, so they are sorted again to keep width and height from
  // going negative.
  const Vec2 a = space.ToScreen(local.min());
  const Vec2 b = space.ToScreen(local.max());
  return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

}  // namespace

Vec2 UiScreenSize() {
  return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

UiNode LayoutCanvasRoot(const Canvas& canvas, Vec2 screenSize) {
  const float s = canvas.ScaleFor(screenSize);
  const Vec2 size = screenSize / s;
  const Vec2 pivot = PlacementOf(*canvas.gameObject()).pivot;
  UiNode node;
  // The origin is the pivot's place on the screen. For 1920 x 1080 at scale 2 and pivot 0.5 it is
  // (960, 540), and the local rectangle is 960 x 540 starting at (-480, -270).
  node.space.origin = screenSize * pivot;
  node.space.scale = Vec2(s);
  node.local = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  node.screen = ScreenOf(node.space, node.local);
  return node;
}

UiNode LayoutChild(const UiNode& parent, const GameObject& child) {
  const Placement p = PlacementOf(child);
  const Transform& t = child.transform();
  const Vec2 parentSize = parent.local.size();
  // Along one axis: a parent from -100 to 100, anchors 0.25 and 0.75, size delta 20, pivot 0.5 and
  // position 10 give a box of 100, a size of 120, a reference of 0 and edges at -50 and 70 in the
  // parent.
  const Vec2 anchorBox = parentSize * (p.anchorMax - p.anchorMin);
  const Vec2 size = anchorBox + p.sizeDelta;
  // The anchor box's reference point is where the pivot would sit at anchoredPosition 0.
  const Vec2 reference =
      parent.local.min() + parentSize * (p.anchorMin + (p.anchorMax - p.anchorMin) * p.pivot);
  const Vec2 pivotInParent = reference + Vec2(t.localPosition().x, t.localPosition().y);
  UiNode node;
  node.space.origin = parent.space.ToScreen(pivotInParent);
  node.space.scale = parent.space.scale * Vec2(t.localScale().x, t.localScale().y);
  node.local = Rect{-p.pivot.x * size.x, -p.pivot.y * size.y, size.x, size.y};
  node.screen = ScreenOf(node.space, node.local);
  return node;
}

GameObject* TopCanvasObject(const GameObject& object) {
  GameObject* top = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // Keeps climbing after a match, so with nested canvases the outermost wins and inner ones are
    // laid out as plain children.
    if (t->gameObject()->GetComponent<Canvas>()) top = t->gameObject();
  }
  return top;
}

bool LayoutOf(const GameObject& object, UiNode* out) {
  GameObject* top = TopCanvasObject(object);
  if (!top) return false;
  std::vector<const GameObject*> chain;  // from the object up to, not including, the canvas
  for (const GameObject* o = &object; o != top; o = o->transform().parent()->gameObject()) {
    chain.push_back(o);
  }
  UiNode node = LayoutCanvasRoot(*top->GetComponent<Canvas>(), UiScreenSize());
  // Runs in reverse because the chain was gathered from the object upwards and a parent's node
  // must exist before its child's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = LayoutChild(node, **it);
  *out = node;
  return true;
}

}  // namespace engine
