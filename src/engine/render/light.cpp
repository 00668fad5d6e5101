/*
 * Offers the light's colour and strength to described data, and finds the light in use: the first
 * enabled one found, or null.
 */
#include "engine/render/light.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/render/color_field.h"

namespace engine {

void Light::Describe(Description<Light>& d) {
  d.Field("color", &Light::color);
  d.Field("intensity", &Light::intensity);
}

Light* Light::Active() {
  for (Light* l : GameObject::FindObjectsOfType<Light>()) {
    if (l->enabled()) return l;
  }
  return nullptr;
}

}  // namespace engine
