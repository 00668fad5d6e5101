#include "engine/gl/physics_poses.h"

#include <memory>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine::gl {

PoseSource InterpolatedBodyPoses() {
  auto bodies = std::make_shared<std::unordered_map<const GameObject*, const Rigidbody*>>();
  for (const Rigidbody* body : Physics::bodies()) {
    if (body->enabled() && body->interpolate() && body->gameObject()->activeInHierarchy())
      bodies->emplace(body->gameObject(), body);
  }
  if (bodies->empty()) return {};
  const float alpha = Physics::InterpolationAlpha();
  return [bodies, alpha](const GameObject& object, Vec3* position, Quat* rotation) {
    const auto it = bodies->find(&object);
    if (it == bodies->end()) return false;
    *position = it->second->InterpolatedPosition(alpha);
    *rotation = it->second->InterpolatedRotation(alpha);
    return true;
  };
}

}  // namespace engine::gl
