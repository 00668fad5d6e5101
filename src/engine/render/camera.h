#pragma once
// A camera draws the scene from its object's transform, looking along +Z with +Y up, into a
// rectangle of the window. Several cameras draw in order of depth (lowest first), so a
// second camera with a small rect and a higher depth puts a minimap over the main view.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

// A rectangle in normalised window coordinates: (0, 0) is the bottom-left corner, (1, 1) the
// top-right.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

// A rectangle of window pixels, origin bottom-left as the GL viewport counts.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Behaviour {
  DV_BEHAVIOUR(Camera, Behaviour)
 public:
  static void Describe(Description<Camera>& d);

  enum class ClearFlags { SolidColor, Depth, Nothing };
  friend constexpr auto DescribeEnum(ClearFlags) {
    return std::to_array<EnumName<ClearFlags>>({{"SolidColor", ClearFlags::SolidColor},
                                                {"Depth", ClearFlags::Depth},
                                                {"Nothing", ClearFlags::Nothing}});
  }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in metres
  Vec4 backgroundColor{0.47f, 0.65f, 0.85f, 1.0f};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  ViewportRect rect;
  int cullingMask = -1;  // bit n draws objects of layer n
  float depth = 0.0f;

  // The camera tagged "MainCamera", else the active camera of lowest depth; null when none.
  static Camera* main();
  // Active and enabled cameras in drawing order: depth, then scene order.
  static std::vector<Camera*> allCameras();

  bool DrawsLayer(int layer) const;
  PixelRect pixelRect(int screenWidth, int screenHeight) const;
  float aspect(int screenWidth, int screenHeight) const;

  // GL clip space from the camera's view space.
  Mat4 ProjectionMatrix(float aspect) const;
  // View space from world space for a camera placed at `position` with `rotation`. View
  // space looks down -Z as GL expects, so the engine's +Z forward becomes -Z.
  static Mat4 ViewMatrix(const Vec3& position, const Quat& rotation);
};

}  // namespace engine
