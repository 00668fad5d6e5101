/*
 * Works out how many pixels a canvas unit takes and keeps the list of existing canvases. ScaleFor
 * does the arithmetic for a given screen, while scale and size ask for the current screen on each
 * call, so a resize needs no update here. The constructor and destructor keep the registry in step
 * with the objects.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void Canvas::Describe(Description<Canvas>& d) {
  d.Field("sortOrder", &Canvas::sortOrder);
  d.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  d.Field("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::ScaleFor(Vec2 screen) const {
  float s = 1.0f;
  bool sensible = true;
  if (scaleMode == ScaleMode::ConstantPixelSize) {
    sensible = scaleFactor > 0.0f && std::isfinite(scaleFactor);
    if (sensible) s = scaleFactor;
  } else {
    // A zero or negative size would give the logarithms below an infinite or undefined result.
    sensible = referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f &&
               screen.y > 0.0f;
    if (sensible) {
      const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      const float logWidth = std::log2(screen.x / referenceResolution.x);
      const float logHeight = std::log2(screen.y / referenceResolution.y);
      // A 2560x720 screen against 1280x720 gives logarithms 1 and 0; a match of 0.5 makes that
      // 0.5, a scale of about 1.41.
      s = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
  }
  if (!sensible && !warned_) {
    warned_ = true;
    LogWarning("Canvas on {}: scale settings make no sense (reference {}x{}, factor {}); using 1",
               gameObject() ? gameObject()->Path() : "?", referenceResolution.x,
               referenceResolution.y, scaleFactor);
  }
  return s;
}

float Canvas::scale() const {
  return ScaleFor(UiScreenSize());
}

Vec2 Canvas::size() const {
  return UiScreenSize() / scale();
}

namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

Canvas::Canvas() {
  Registry().push_back(this);
}

Canvas::~Canvas() {
  std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::all() {
  return Registry();
}

// The first canvas of an engine starts its pointer events.
void Canvas::Awake() {
  EnsureUiEvents();
}

}  // namespace engine
