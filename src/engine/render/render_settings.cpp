/*
 * Gives the ambient and fog fields their names for the description system, and finds the one
 * settings object that applies to the loaded scenes, falling back to a shared set of defaults.
 */
#include "engine/render/render_settings.h"

#include "engine/core/description.h"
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

// The reference may be to a scene's own object, so it must not be kept beyond that object's life.
const RenderSettings& RenderSettings::Active() {
  static const RenderSettings defaults;
  if (!Engine::HasCurrent()) return defaults;
  for (RenderSettings* s : GameObject::FindObjectsOfType<RenderSettings>()) {
    if (s->enabled()) return *s;
  }
  return defaults;
}

}  // namespace engine
