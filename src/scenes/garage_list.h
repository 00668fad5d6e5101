#pragma once
// The bike table as the garage shows it: names, prices and colours, and the three figures of
// the specification panel worked out from each bike's tuning.

#include <vector>

#include "frontend/menu/garage_bikes.h"

namespace scenes {

// In garage order; the names point into the bike table, which lasts for the whole run.
std::vector<frontend::GarageBike> GarageList();

}  // namespace scenes
