#pragma once
// A text label. Layout decides its rectangle and pixel size; the renderer sets the glyphs in
// the rectangle by the alignment.

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
  DV_BEHAVIOUR(Text, Graphic)
 public:
  std::string text;
  int fontSize = 14;  // canvas units; pixels follow the canvas scale
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font;  // empty: the renderer's own font

  static void Describe(Description<Text>& d);
};

}  // namespace engine
