/*
 * Turns the object a little each frame: 0.6 degrees for a 0.02 s frame.
 */
#include "race/object_rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace race {

void ObjectRotate::Update() {
  transform()->Rotate(engine::Vec3(0.0f, kDegreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

}  // namespace race
