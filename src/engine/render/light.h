#pragma once
// The scene's sun: a directional light shining along its object's +Z.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Light : public Behaviour {
  DV_BEHAVIOUR(Light, Behaviour)
 public:
  static void Describe(Description<Light>& d);

  Vec3 color{1.0f, 0.97f, 0.9f};
  float intensity = 1.0f;

  // The first active light of the loaded scenes, or null.
  static Light* Active();
};

}  // namespace engine
