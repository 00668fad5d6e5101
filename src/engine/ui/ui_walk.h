#pragma once
// The one walk over every canvas's visible widgets, in draw order: canvases by sort order
// (ties in scene order), then each canvas depth-first, a parent before its children and
// earlier siblings before later ones. Drawing and hit-testing both follow it, so what is drawn
// on top is what a tap hits.

#include <functional>
#include <optional>

#include "engine/ui/color.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class Canvas;
class Graphic;

struct UiVisit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;  // active and enabled
  const Canvas* canvas = nullptr;
  UiNode node;
  std::optional<Rect> clip;  // the RectMask2D rectangles above, intersected
  float groupAlpha = 1.0f;   // CanvasGroup alphas above, multiplied
  bool blocksRaycasts = true;
  Color tint = Color::White();  // from the button that targets this graphic
};

void WalkUi(const std::function<void(const UiVisit&)>& visit);

}  // namespace engine
