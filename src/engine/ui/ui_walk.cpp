#include "engine/ui/ui_walk.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

void FindCanvases(GameObject* o, std::vector<Canvas*>& out) {
  if (!o->activeInHierarchy()) return;
  if (Canvas* c = o->GetComponent<Canvas>()) {
    if (c->enabled()) out.push_back(c);
    return;  // a canvas below a canvas is part of it
  }
  for (const Transform* child : o->transform().children()) FindCanvases(child->gameObject(), out);
}

struct Branch {
  std::optional<Rect> clip;
  float alpha = 1.0f;
  bool blocks = true;
};

class Walker {
 public:
  Walker(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit)
      : canvas_(canvas), visit_(visit) {}

  void Visit(GameObject* o, const UiNode& node, Branch branch) {
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      branch.alpha *= g->alpha;
      branch.blocks = branch.blocks && g->blocksRaycasts;
    }
    for (const RectMask2D* m : o->GetComponents<RectMask2D>()) {
      if (!m->enabled()) continue;
      branch.clip = branch.clip ? Rect::Intersect(*branch.clip, node.screen) : node.screen;
    }
    const std::size_t buttonsBefore = buttons_.size();
    for (Button* b : o->GetComponents<Button>()) {
      if (b->enabled()) buttons_.push_back(b);
    }
    for (Graphic* g : o->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      UiVisit v;
      v.object = o;
      v.graphic = g;
      v.canvas = &canvas_;
      v.node = node;
      v.clip = branch.clip;
      v.groupAlpha = branch.alpha;
      v.blocksRaycasts = branch.blocks;
      for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        if ((*it)->Targets(g)) {
          v.tint = (*it)->CurrentTint();
          break;
        }
      }
      visit_(v);
    }
    for (const Transform* child : o->transform().children()) {
      GameObject* c = child->gameObject();
      if (c->activeInHierarchy()) Visit(c, LayoutChild(node, *c), branch);
    }
    buttons_.resize(buttonsBefore);
  }

 private:
  const Canvas& canvas_;
  const std::function<void(const UiVisit&)>& visit_;
  std::vector<Button*> buttons_;  // enabled buttons on the path from the canvas down
};

}  // namespace

void WalkUi(const std::function<void(const UiVisit&)>& visit) {
  if (!Engine::HasCurrent()) return;
  std::vector<Canvas*> canvases;
  for (GameObject* root : Engine::Current().roots()) FindCanvases(root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  const Vec2 screen = UiScreenSize();
  for (Canvas* c : canvases) {
    Walker walker(*c, visit);
    walker.Visit(c->gameObject(), LayoutCanvasRoot(*c, screen), Branch{});
  }
}

}  // namespace engine
