/*
 * Points gravity straight down -Y at the kits' shared magnitude.
 */
#include "kits/world_scale.h"

#include "engine/physics/physics.h"

namespace kits {

void ApplyWorldScale() {
  engine::Physics::SetGravity(engine::Vec3(0.0f, -kGravity, 0.0f));
}

}  // namespace kits
