#pragma once
// A picture (or a plain coloured rectangle when it has none) filling its rectangle, tinted by
// its colour. A Filled image shows only the fillAmount part of itself, as a progress bar does.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
  DV_BEHAVIOUR(Image, Graphic)
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  // Where the filled part starts: 0 the left (or bottom) edge, 1 the right (or top).
  enum FillOrigin { kFillFromStart = 0, kFillFromEnd = 1 };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = kFillFromStart;

  static void Describe(Description<Image>& d);

  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1; a Simple image becomes Filled, since a fill is then wanted.
  void SetFillAmount(float amount);

  const std::string& spriteName() const { return sprite.name; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
