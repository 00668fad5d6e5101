/*
 * Turns normalised positions and pointer drags into changes of the content's local position. Reads
 * and writes both go through Measure, which checks the two references and lays out the view, the
 * content and the content's parent anew, so no measurement is kept between calls. Distances are
 * taken in screen pixels and divided by the parent's scale just before they are written. When
 * measuring fails, reads give 0 and writes do nothing.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

// Finds `wanted` among the components at and below `root`, so a pointer to a destroyed widget
// is never followed.
bool HoldsBelow(const GameObject& root, const RectTransform* wanted) {
  for (const auto& c : root.components()) {
    if (c.get() == wanted) return true;
  }
  for (const Transform* child : root.transform().children()) {
    if (HoldsBelow(*child->gameObject(), wanted)) return true;
  }
  return false;
}

}  // namespace

struct ScrollRect::Geometry {
  Rect view;         // screen pixels
  Rect content;      // screen pixels
  Vec2 parentScale;  // pixels per local unit of the content's parent
  Transform* contentTransform;
};

void ScrollRect::Describe(Description<ScrollRect>& d) {
  d.Property(
      "horizontalNormalizedPosition",
      [](ScrollRect* s) { return s->horizontalNormalizedPosition(); },
      [](ScrollRect* s, float v) { s->SetHorizontalNormalizedPosition(v); });
  d.Property(
      "verticalNormalizedPosition", [](ScrollRect* s) { return s->verticalNormalizedPosition(); },
      [](ScrollRect* s, float v) { s->SetVerticalNormalizedPosition(v); });
  d.Field("horizontal", &ScrollRect::horizontal);
  d.Field("vertical", &ScrollRect::vertical);
}

bool ScrollRect::Measure(Geometry* g) const {
  const GameObject& self = *gameObject();
  // The search has to come before content->gameObject(), as it compares addresses without
  // following the pointer. The content may not be the scroll view's own object, since moving that
  // would carry the view along; the viewport may be.
  const bool contentOk = content && HoldsBelow(self, content) && content->gameObject() != &self;
  const bool viewportOk = !viewport || HoldsBelow(self, viewport);
  if (!contentOk || !viewportOk) {
    // Both refusals share this flag and nothing here clears it, so a bad setup polled every frame
    // logs one line.
    if (!warned_) {
      warned_ = true;
      LogWarning("ScrollRect on {}: {} must be a RectTransform below the scroll view", self.Path(),
                 contentOk ? "the viewport" : "the content");
    }
    return false;
  }
  UiNode view;
  UiNode box;
  UiNode parent;
  const GameObject& contentObject = *content->gameObject();
  // The content was found strictly below this object, so its parent() is not null here.
  if (!LayoutOf(viewport ? *viewport->gameObject() : self, &view) ||
      !LayoutOf(contentObject, &box) ||
      !LayoutOf(*contentObject.transform().parent()->gameObject(), &parent)) {
    return false;
  }
  g->view = view.screen;
  g->content = box.screen;
  g->parentScale = parent.space.scale;
  g->contentTransform = &content->gameObject()->transform();
  return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
  Geometry g;
  if (!Measure(&g)) return 0.0f;
  const float hidden = g.content.size()[axis] - g.view.size()[axis];
  const float offset = g.view.min()[axis] - g.content.min()[axis];
  // With nothing hidden the division below would have no meaning. Otherwise a view starting at
  // 100, 200 long, over content starting at 40, 500 long, gives 60 / 300 = 0.2.
  if (hidden <= 1e-4f) return offset > 1e-4f ? 1.0f : 0.0f;
  return offset / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  // NaN has to be stopped here, because std::clamp would let it through into the local position.
  if (!AxisOn(axis) || !std::isfinite(value)) return;
  Geometry g;
  if (!Measure(&g)) return;
  if (movementType == MovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
  const float hidden = g.content.size()[axis] - g.view.size()[axis];
  const float scale = g.parentScale[axis];
  if (hidden <= 1e-4f || std::abs(scale) < 1e-6f) return;
  const float wantedMin = g.view.min()[axis] - value * hidden;
  Vec3 p = g.contentTransform->localPosition();
  // Moves by the difference from the measured place, so anchors and pivot need no handling. Going
  // from 0.2 to 0.5 in the example above wants the content at 100 - 150 = -50, which is -90
  // pixels, or -45 units at a parent scale of 2.
  p[axis] += (wantedMin - g.content.min()[axis]) / scale;
  g.contentTransform->SetLocalPosition(p);
}

void ScrollRect::DragBy(Vec2 screenDelta) {
  Geometry g;
  if (!Measure(&g)) return;
  for (int axis = 0; axis < 2; ++axis) {
    if (!AxisOn(axis) || screenDelta[axis] == 0.0f) continue;
    const float hidden = g.content.size()[axis] - g.view.size()[axis];
    if (hidden > 1e-4f) {
      // Content that follows the pointer by d pixels moves the view by -d along it.
      SetNormalizedPosition(NormalizedPosition(axis) - screenDelta[axis] / hidden, axis);
    } else if (movementType == MovementType::Unrestricted) {
      // No normalised position exists when all the content fits, so the drag is applied directly
      // in the parent's units.
      const float scale = g.parentScale[axis];
      if (std::abs(scale) < 1e-6f) continue;
      Vec3 p = g.contentTransform->localPosition();
      p[axis] += screenDelta[axis] / scale;
      g.contentTransform->SetLocalPosition(p);
    }
  }
}

}  // namespace engine
