#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

void RenderSettings::Describe(Description<RenderSettings>& d) {
  d.Field("ambientLight", &RenderSettings::ambientLight);
  d.Field("fog", &RenderSettings::fog);
  d.Field("fogMode", &RenderSettings::fogMode);
  d.Field("fogColor", &RenderSettings::fogColor);
  d.Field("fogDensity", &RenderSettings::fogDensity);
  d.Field("fogStartDistance", &RenderSettings::fogStartDistance);
  d.Field("fogEndDistance", &RenderSettings::fogEndDistance);
}

const RenderSettings& RenderSettings::Active() {
  static const RenderSettings defaults;
  if (!Engine::HasCurrent()) return defaults;
  for (RenderSettings* s : GameObject::FindObjectsOfType<RenderSettings>()) {
    if (s->enabled()) return *s;
  }
  return defaults;
}

float RenderSettings::FogAmount(float distance) const {
  if (!fog) return 0.0f;
  distance = std::max(distance, 0.0f);
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      if (span <= 0.0f) return distance >= fogEndDistance ? 1.0f : 0.0f;
      return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential:
      return 1.0f - std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
      const float x = fogDensity * distance;
      return 1.0f - std::exp(-x * x);
    }
  }
  return 0.0f;
}

}  // namespace engine
