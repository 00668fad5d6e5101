#include "engine/gl/physics_poses.h"

#include <memory>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine::gl {

PoseSource InterpolatedBodyPoses() {
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  // Worked out here, on the calling thread: the draw walk's workers call the source at once,
  // and a body outside the world answers with its transform, whose cache a read may fill.
  auto poses = std::make_shared<std::unordered_map<const GameObject*, Pose>>();
  const float alpha = Physics::InterpolationAlpha();
  for (const Rigidbody* body : Physics::bodies()) {
    if (body->enabled() && body->interpolate() && body->gameObject()->activeInHierarchy())
      poses->emplace(body->gameObject(),
                     Pose{body->InterpolatedPosition(alpha), body->InterpolatedRotation(alpha)});
  }
  if (poses->empty()) return {};
  return [poses](const GameObject& object, Vec3* position, Quat* rotation) {
    const auto it = poses->find(&object);
    if (it == poses->end()) return false;
    *position = it->second.position;
    *rotation = it->second.rotation;
    return true;
  };
}

}  // namespace engine::gl
