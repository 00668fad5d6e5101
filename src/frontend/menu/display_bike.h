#pragma once
// A bike to look at in the garage: the shapes of a motorbike and its rider's helmet on the
// seat, about 2.1 m long, standing on its wheels at the object's origin and facing +Z.
// Nothing of it moves or collides.

#include "engine/core/game_object.h"
#include "frontend/menu/garage_bikes.h"

namespace frontend {

engine::GameObject* BuildDisplayBike(const GarageBike& bike, engine::Transform* parent);

}  // namespace frontend
