/*
 * Chooses which cameras draw and turns their settings into pixel areas and matrices. allCameras
 * gathers and orders the usable ones, and main picks from that list. pixelRect turns the
 * normalised rect into window pixels, aspect takes its ratio from those pixels, and
 * ProjectionMatrix expects such a ratio; ViewMatrix works from the pose it is given and reads no
 * camera fields.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/color_field.h"

namespace engine {

void Camera::Describe(Description<Camera>& d) {
  d.Field("fieldOfView", &Camera::fieldOfView);
  d.Field("nearClipPlane", &Camera::nearClipPlane);
  d.Field("farClipPlane", &Camera::farClipPlane);
  d.Field("orthographic", &Camera::orthographic);
  d.Field("orthographicSize", &Camera::orthographicSize);
  d.Field("cullingMask", &Camera::cullingMask);
  d.Field("depth", &Camera::depth);
  d.Field("clearFlags", &Camera::clearFlags);
  d.Property(
      "backgroundColor", [](Camera* c) { return ColorToList(c->backgroundColor); },
      [](Camera* c, std::vector<float> v) {
        c->backgroundColor = ColorFromList(v, c->backgroundColor);
      });
  d.Property(
      "rect",
      [](Camera* c) {
        return std::vector<float>{c->rect.x, c->rect.y, c->rect.width, c->rect.height};
      },
      [](Camera* c, std::vector<float> v) {
        // A list of any other length leaves the rect as it was.
        if (v.size() == 4) c->rect = ViewportRect{v[0], v[1], v[2], v[3]};
      });
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (!Engine::HasCurrent()) return out;
  for (GameObject* o : Engine::Current().AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (Camera* c : o->GetComponents<Camera>()) {
      if (c->enabled()) out.push_back(c);
    }
  }
  // The sort must be stable: cameras of equal depth keep the order in which they were gathered.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  const std::vector<Camera*> cameras = allCameras();
  for (Camera* c : cameras) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

bool Camera::DrawsLayer(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers are
  // refused first.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
  const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  PixelRect r;
  r.x = static_cast<int>(std::lround(x0 * screenWidth));
  r.y = static_cast<int>(std::lround(y0 * screenHeight));
  // The size is the difference of two rounded edges, not a rounded width, so neighbouring rects
  // meet without gap or overlap. In a window 101 wide, halves split at 50.5, which rounds to 51:
  // the left gets 51 pixels and the right 50.
  r.width = std::max(0, static_cast<int>(std::lround(x1 * screenWidth)) - r.x);
  r.height = std::max(0, static_cast<int>(std::lround(y1 * screenHeight)) - r.y);
  return r;
}

float Camera::aspect(int screenWidth, int screenHeight) const {
  const PixelRect r = pixelRect(screenWidth, screenHeight);
  return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // The near plane is kept above 0 and the far plane beyond it, because both projections divide by
  // their difference and the perspective one needs a positive near distance.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), nearPlane, farPlane);
}

Mat4 Camera::ViewMatrix(const Vec3& position, const Quat& rotation) {
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  // The inverse leaves a point 5 units ahead at z = 5, and the flip takes it to -5. Mirroring one
  // axis also reverses the winding of triangles as seen in view space.
  const Mat4 flipZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
  return flipZ * glm::inverse(cameraToWorld);
}

}  // namespace engine
