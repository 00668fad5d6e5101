#pragma once
// The menu's 3D set: a garage with the bike on show on a turntable, a railway with a parked
// train beside it, fields and hills behind, the sun, and the main camera. The camera starts
// on a wide shot; the two markers are where it stands for the menu and the garage views.

#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "frontend/menu/garage_bikes.h"

namespace frontend {

struct MenuSet {
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::GameObject> menuCamPos;
  engine::Ref<engine::GameObject> garageCamPos;
  // One display bike per garage bike, in list order, all hidden.
  std::vector<engine::Ref<engine::GameObject>> bikes;
};

MenuSet BuildMenuSet(std::span<const GarageBike> bikes);

}  // namespace frontend
