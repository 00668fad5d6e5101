#pragma once
// What the renderer draws: every visible widget, back to front, exactly as layout and
// hit-testing see it. Coordinates are screen pixels with the origin at the bottom-left.
//
//   VisitUi([&](const UiDrawItem& item) { ... draw item ... });

#include <functional>
#include <string_view>

#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine {

class GameObject;
class Graphic;

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const GameObject* object = nullptr;
  const Graphic* graphic = nullptr;
  int canvasSortOrder = 0;

  Rect rect;      // the whole widget
  Rect drawRect;  // the part to draw: for a filled image its filled part, otherwise rect
  // The part of the picture drawRect shows, as fractions with (0, 0) the picture's lower-left.
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  Color color;  // colour × button tint × canvas group alpha

  // Draw only inside clip when clipped (scissor); drawRect already meets it.
  bool clipped = false;
  Rect clip;

  // Image: the picture, or IsEmpty() for a plain coloured rectangle.
  const Sprite* sprite = nullptr;

  // Text: valid while the callback runs.
  std::string_view text;
  std::string_view font;
  float fontPixels = 0.0f;  // the font size after every scale
  TextAnchor alignment = TextAnchor::UpperLeft;
};

// Skips what would show nothing: zero size, fully transparent, clipped away, empty text.
void VisitUi(const std::function<void(const UiDrawItem&)>& draw);

}  // namespace engine
