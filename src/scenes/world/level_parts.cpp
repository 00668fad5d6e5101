#include "scenes/world/level_parts.h"

#include <algorithm>
#include <cmath>

#include "scenes/world/intro_fly_past.h"
#include "scenes/world/train_cam_rig.h"

namespace scenes {

Placement AlongRun(const LineRun& run, float width, float height, float top, float extraLength) {
  const engine::Vec3 mid = (run.from + run.to) * 0.5f;
  const engine::Vec3 dir = run.to - run.from;
  Placement p;
  p.rotation = Facing(dir);
  p.position = mid + p.rotation * engine::Vec3(0.0f, top - height * 0.5f, 0.0f);
  p.scale = engine::Vec3(width, height, glm::length(dir) + extraLength);
  return p;
}

namespace {

// Eyes are kept this close together along each path, and shapes this far from any of them: the
// near clip plane and a little air.
constexpr float kEyeStep = 4.0f;
constexpr float kCameraClearance = 8.0f;
constexpr float kCell = 64.0f;

std::int64_t CellKey(int x, int z) {
  return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
}

int CellOf(float v) {
  return static_cast<int>(std::floor(v / kCell));
}

}  // namespace

CameraLanes::CameraLanes(const RouteFrame& frame, float startLine, float finishLine) {
  engine::Vec3 last = IntroEyeAt(frame, startLine, finishLine, 0.0f);
  Add(last);
  // The sweep is eased, so its pace varies: halve the step wherever eyes fall too far apart.
  float share = 0.0f, step = 1.0f / 2048.0f;
  while (share < 1.0f) {
    const float next = std::min(share + step, 1.0f);
    const engine::Vec3 eye = IntroEyeAt(frame, startLine, finishLine, next);
    if (glm::length(eye - last) > kEyeStep && step > 1e-6f) {
      step *= 0.5f;
      continue;
    }
    Add(eye);
    last = eye;
    share = next;
    step *= 2.0f;
  }
  // The train runs the whole railway; its view stands level with the locomotive wherever it is.
  for (float d = 0.0f;; d += kEyeStep) {
    const float at = std::min(d, frame.length());
    const kits::TrackPose rail = frame.RailPose(at);
    Add(TrainCamViewAt(rail.position, rail.Rotation(), frame.roadSide()).eye);
    if (at >= frame.length()) break;
  }
}

void CameraLanes::Add(const engine::Vec3& eye) {
  cells_[CellKey(CellOf(eye.x), CellOf(eye.z))].push_back(eye);
}

template <typename Near>
bool CameraLanes::NoneNear(const engine::Vec3& centre, float reach, Near near) const {
  const float r = reach + kCameraClearance;
  for (int x = CellOf(centre.x - r); x <= CellOf(centre.x + r); ++x) {
    for (int z = CellOf(centre.z - r); z <= CellOf(centre.z + r); ++z) {
      const auto cell = cells_.find(CellKey(x, z));
      if (cell == cells_.end()) continue;
      for (const engine::Vec3& eye : cell->second) {
        if (near(eye)) return false;
      }
    }
  }
  return true;
}

bool CameraLanes::Clear(const engine::Vec3& centre, float radius) const {
  const float reach = radius + kCameraClearance;
  return NoneNear(centre, radius,
                  [&](const engine::Vec3& eye) { return glm::length(eye - centre) < reach; });
}

bool CameraLanes::Clear(const Placement& at, engine::PrimitiveShape shape) const {
  // The box around the shape: cylinders and capsules are two units tall along their Y.
  const bool tall =
      shape == engine::PrimitiveShape::Cylinder || shape == engine::PrimitiveShape::Capsule;
  const engine::Vec3 half = at.scale * engine::Vec3(0.5f, tall ? 1.0f : 0.5f, 0.5f);
  const engine::Quat back = glm::inverse(at.rotation);
  return NoneNear(at.position, glm::length(half), [&](const engine::Vec3& eye) {
    const engine::Vec3 local = back * (eye - at.position);
    const engine::Vec3 outside = glm::max(glm::abs(local) - glm::abs(half), engine::Vec3(0.0f));
    return glm::length(outside) < kCameraClearance;
  });
}

bool OverRiver(const std::vector<Span>& rivers, const LineRun& run, float step) {
  const float from = static_cast<float>(run.first) * step;
  const float to = static_cast<float>(run.last) * step;
  for (const Span& r : rivers) {
    if (to > r.from && from < r.to) return true;
  }
  return false;
}

}  // namespace scenes
