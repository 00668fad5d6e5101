/*
 * Adds degreesPerSecond times the frame time to the yaw each frame; at 18, a full turn takes 20
 * seconds.
 */
#include "frontend/menu/turntable.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace frontend {

void Turntable::Describe(engine::Description<Turntable>& d) {
  d.Field("degreesPerSecond", &Turntable::degreesPerSecond);
}

void Turntable::Update() {
  transform()->Rotate(engine::Vec3(0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

}  // namespace frontend
