#pragma once
// The root of a UI: its widgets are the objects below it. The canvas covers the whole screen
// and measures in canvas units, so a layout written for the reference resolution fits every
// screen. Canvases draw (and take taps) in sort order, then in hierarchy order; a Canvas below
// another canvas's object is treated as a plain object of that UI.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Canvas : public Behaviour {
  DV_BEHAVIOUR(Canvas, Behaviour)
 public:
  enum class ScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // units follow the screen as it compares to referenceResolution
  };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280.0f, 720.0f};
  // 0 follows the screen's width, 1 its height, between them a blend (on a log scale, so a
  // screen twice as wide and half as high keeps the scale at 0.5).
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;
  int sortOrder = 0;

  static void Describe(Description<Canvas>& d);

  // Pixels per canvas unit for a screen of the given size (1 for a setting that makes no
  // sense, which is logged once per canvas).
  float ScaleFor(Vec2 screenSize) const;
  // For the current screen.
  float scale() const;
  // The canvas's size in canvas units on the current screen.
  Vec2 size() const;

  void Awake() override;

  Canvas();
  ~Canvas() override;
  // Every canvas in existence, of any engine, in no particular order: the UI is found through
  // it without searching a scene of thousands of objects for the few canvases.
  static const std::vector<Canvas*>& all();

 private:
  mutable bool warned_ = false;
};

}  // namespace engine
