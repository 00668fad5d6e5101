#include "engine/ui/ui_walk.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

// Where `o` stands in the hierarchy: its root's place among the roots, then each object's
// place among its siblings on the way down. Comparing two of these orders objects as a walk
// of the scene meets them.
std::vector<std::size_t> HierarchyPlace(const Engine& engine, const GameObject* o) {
  std::vector<std::size_t> place;
  const Transform* t = &o->transform();
  for (; t->parent(); t = t->parent()) {
    const auto& siblings = t->parent()->children();
    place.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) -
                                             siblings.begin()));
  }
  const auto& roots = engine.roots();
  place.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), t->gameObject()) -
                                           roots.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

// The enabled canvases of the current engine's active objects, in hierarchy order. A canvas
// below another canvas's object is part of that UI, not a UI of its own.
std::vector<Canvas*> TopCanvases() {
  const Engine& engine = Engine::Current();
  std::vector<std::pair<std::vector<std::size_t>, Canvas*>> found;
  for (Canvas* c : Canvas::all()) {
    GameObject* o = c->gameObject();
    // Canvases register themselves process-wide; only this engine's are drawn and hit.
    if (!o || &o->engine() != &engine || !c->enabled() || !o->activeInHierarchy()) continue;
    if (o->GetComponent<Canvas>() != c) continue;  // only an object's first canvas counts
    bool nested = false;
    for (const Transform* up = o->transform().parent(); up && !nested; up = up->parent())
      nested = up->gameObject()->GetComponent<Canvas>() != nullptr;
    if (!nested) found.emplace_back(HierarchyPlace(engine, o), c);
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (const auto& [place, c] : found) out.push_back(c);
  return out;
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
  std::vector<Canvas*> canvases = TopCanvases();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  const Vec2 screen = UiScreenSize();
  for (Canvas* c : canvases) {
    Walker walker(*c, visit);
    walker.Visit(c->gameObject(), LayoutCanvasRoot(*c, screen), Branch{});
  }
}

}  // namespace engine
