#pragma once
// Ambient light and distance fog of a scene, kept on an object of the scene so that every
// scene brings its own. Without one, the defaults below apply and there is no fog.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class RenderSettings : public Behaviour {
  DV_BEHAVIOUR(RenderSettings, Behaviour)
 public:
  static void Describe(Description<RenderSettings>& d);

  enum class FogMode { Linear, Exponential, ExponentialSquared };
  friend constexpr auto DescribeEnum(FogMode) {
    return std::to_array<EnumName<FogMode>>({{"Linear", FogMode::Linear},
                                             {"Exponential", FogMode::Exponential},
                                             {"ExponentialSquared", FogMode::ExponentialSquared}});
  }

  Vec3 ambientLight{0.38f, 0.4f, 0.45f};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Vec3 fogColor{0.7f, 0.78f, 0.86f};
  float fogDensity = 0.01f;        // exponential modes
  float fogStartDistance = 50.0f;  // linear mode
  float fogEndDistance = 300.0f;

  // The settings of the loaded scenes: the first active RenderSettings, or the defaults.
  static const RenderSettings& Active();
};

}  // namespace engine
