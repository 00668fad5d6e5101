#pragma once
// The bikes the garage shows, in list order (position 0 first): what each costs, how it looks
// and the figures of its specification panel. Bike 0 is the starter bike everyone owns; the
// second costs what winning the first level pays (level × 200 coins).

#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace frontend {

struct GarageBike {
  std::string_view name;
  int price;            // coins
  engine::Vec4 color;   // body
  engine::Vec4 accent;  // tank stripe and seat trim
  int topSpeed;         // km/h on the specification panel
  int acceleration;     // 0 to 100
  int handling;         // 0 to 100
};

std::span<const GarageBike> GarageBikes();

}  // namespace frontend
