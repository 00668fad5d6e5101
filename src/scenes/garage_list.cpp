#include "scenes/garage_list.h"

#include <algorithm>
#include <cmath>

#include "kits/world_scale.h"
#include "scenes/bike_table.h"

namespace scenes {

namespace {
int Score(float value) {
  return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100.0f));
}
}  // namespace

std::vector<frontend::GarageBike> GarageList() {
  std::vector<frontend::GarageBike> list;
  for (const BikeEntry& b : BikeTable()) {
    frontend::GarageBike g;
    g.name = b.name;
    g.price = b.price;
    g.color = b.spec.color;
    g.accent = b.trim;
    g.topSpeed = static_cast<int>(std::lround(b.spec.topSpeed * kits::kSpeedDisplayFactor));
    // Pull over weight, from a light scooter's to a superbike's.
    g.acceleration = Score((b.spec.engineForce / b.spec.mass - 35.0f) / 55.0f);
    // Turn rate and tyre grip, half each.
    g.handling = Score(0.5f * (b.spec.handling - 50.0f) / 40.0f + 0.5f * (b.grip - 1.4f) / 0.45f);
    list.push_back(g);
  }
  return list;
}

}  // namespace scenes
