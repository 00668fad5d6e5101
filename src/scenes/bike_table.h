#pragma once
// The fifteen bikes, in garage order: position p is raced when "selectedCar" holds p + 1 and is
// owned when "car<p>" is unlocked. Each rides differently (top speed, pull, cornering, boost)
// and looks different (colours, fairing, screen, exhausts).

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "kits/bike/bike_builder.h"

namespace scenes {

enum class BikeBody { Naked, Scrambler, Sport, Tourer, Chopper };

struct BikeEntry {
  std::string name;
  int price = 0;        // coins, for the garage
  kits::BikeSpec spec;  // top speed, pull, handling, boost strength, mass, colours
  float grip = 1.5f;    // how hard it can corner and brake
  float brakeForce = 20000.0f;
  float boostTopSpeed = 1.2f;  // top speed on boost, as a multiple of the top speed
  float boostDrain = 25.0f;    // boost power spent per second
  BikeBody body = BikeBody::Naked;
  engine::Vec4 trim{0.9f, 0.9f, 0.9f, 1.0f};  // stripes, screen frame, wheel rims
};

const std::vector<BikeEntry>& BikeTable();

}  // namespace scenes
