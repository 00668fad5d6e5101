/*
 * Builds the bike list once, on first use, and hands out the same read-only vector afterwards.
 * Each row gives the tuning and colours by hand, and the Bike helper derives braking force, boost
 * drain and boost top speed from mass and boost strength. Changing a row's mass or boost therefore
 * changes those figures too.
 */
#include "scenes/bike_table.h"

namespace scenes {

namespace {

using engine::Vec4;

BikeEntry Bike(std::string name, int price, BikeBody body, float topSpeed, float engineForce,
               float handling, float grip, float boost, float mass, Vec4 color, Vec4 rider,
               Vec4 trim) {
  BikeEntry b;
  b.name = std::move(name);
  b.price = price;
  b.body = body;
  // Copied from b.name because the parameter has already been moved from.
  b.spec.name = b.name;
  b.spec.topSpeed = topSpeed;
  b.spec.engineForce = engineForce;
  b.spec.handling = handling;
  b.spec.boostStrength = boost;
  b.spec.mass = mass;
  b.spec.color = color;
  b.spec.riderColor = rider;
  b.grip = grip;
  b.trim = trim;
  // Heavier bikes need more to stop; boost lasts longer on the big ones.
  b.brakeForce = 100.0f * mass;
  // The test is strict: a boost of 0.8 still drains 25 per second, while 0.85 drains 20.
  b.boostDrain = boost > 0.8f ? 20.0f : 25.0f;
  // A multiple of the normal top speed: boost 0.4 gives 1.19 and boost 1.0 gives 1.25.
  b.boostTopSpeed = 1.15f + 0.1f * boost;
  return b;
}

std::vector<BikeEntry> MakeBikes() {
  const Vec4 white(0.92f, 0.92f, 0.9f, 1), black(0.08f, 0.08f, 0.1f, 1),
      gold(0.95f, 0.75f, 0.2f, 1);
  const Vec4 chrome(0.75f, 0.77f, 0.8f, 1);
  // The order is part of the saved state, since "selectedCar" and "car<p>" refer to positions. A
  // bike inserted in the middle would shift the later ones onto other bikes' unlocks, so new ones
  // belong at the end.
  std::vector<BikeEntry> b;
  //                name              price  body                top  pull    hand grip boost mass
  b.push_back(Bike("Scout 125", 0, BikeBody::Naked, 325, 8500, 62, 1.45f, 0.4f, 190,
                   Vec4(0.85f, 0.12f, 0.1f, 1), Vec4(0.15f, 0.2f, 0.6f, 1), white));
  b.push_back(Bike("Rambler 200", 500, BikeBody::Scrambler, 335, 9200, 64, 1.45f, 0.45f, 195,
                   Vec4(0.2f, 0.55f, 0.25f, 1), Vec4(0.45f, 0.3f, 0.15f, 1),
                   Vec4(0.85f, 0.8f, 0.6f, 1)));
  b.push_back(Bike("Street Fox", 1200, BikeBody::Naked, 345, 9800, 66, 1.5f, 0.5f, 200,
                   Vec4(0.95f, 0.5f, 0.1f, 1), black, white));
  // Price rises down the list, but single figures need not: this bike is slower than the cheaper
  // Street Fox, 340 against 345, and corners better, 74 against 66.
  b.push_back(Bike("Dune Hopper", 2000, BikeBody::Scrambler, 340, 10500, 74, 1.62f, 0.45f, 185,
                   Vec4(0.9f, 0.8f, 0.3f, 1), Vec4(0.6f, 0.3f, 0.1f, 1), black));
  b.push_back(Bike("Trail Viper", 3000, BikeBody::Sport, 355, 10500, 68, 1.55f, 0.55f, 200,
                   Vec4(0.3f, 0.75f, 0.2f, 1), black, Vec4(0.1f, 0.1f, 0.1f, 1)));
  b.push_back(Bike("Cobalt R", 4200, BikeBody::Sport, 365, 11000, 70, 1.55f, 0.6f, 200,
                   Vec4(0.1f, 0.3f, 0.85f, 1), white, white));
  b.push_back(Bike("Highway King", 5500, BikeBody::Tourer, 382, 11800, 56, 1.45f, 0.55f, 240,
                   Vec4(0.35f, 0.1f, 0.15f, 1), Vec4(0.2f, 0.2f, 0.22f, 1), chrome));
  b.push_back(Bike("Scarlet GT", 7000, BikeBody::Sport, 375, 12000, 72, 1.6f, 0.65f, 205,
                   Vec4(0.75f, 0.05f, 0.1f, 1), black, gold));
  // The heaviest bike, with the lowest handling: mass 260 gives a brake force of 26000, and boost
  // 0.95 puts it in the slower drain group.
  b.push_back(Bike("Iron Horse", 8500, BikeBody::Chopper, 372, 13500, 54, 1.5f, 0.95f, 260, black,
                   Vec4(0.35f, 0.2f, 0.1f, 1), chrome));
  b.push_back(Bike("Falcon S", 10000, BikeBody::Sport, 390, 12500, 74, 1.6f, 0.7f, 200,
                   Vec4(0.95f, 0.95f, 0.95f, 1), Vec4(0.7f, 0.1f, 0.1f, 1),
                   Vec4(0.1f, 0.3f, 0.8f, 1)));
  b.push_back(Bike("Storm 900", 12500, BikeBody::Naked, 400, 13500, 72, 1.62f, 0.7f, 210,
                   Vec4(0.3f, 0.32f, 0.36f, 1), Vec4(0.9f, 0.8f, 0.1f, 1),
                   Vec4(0.95f, 0.85f, 0.1f, 1)));
  b.push_back(Bike("Phantom", 15000, BikeBody::Sport, 405, 13500, 80, 1.7f, 0.75f, 195,
                   Vec4(0.45f, 0.15f, 0.6f, 1), black, Vec4(0.8f, 0.8f, 0.85f, 1)));
  b.push_back(Bike("Vortex RR", 18000, BikeBody::Sport, 415, 14500, 78, 1.7f, 0.8f, 200,
                   Vec4(0.05f, 0.65f, 0.7f, 1), white, black));
  b.push_back(Bike("Apex Pro", 22000, BikeBody::Sport, 425, 15000, 82, 1.75f, 0.85f, 195, gold,
                   black, black));
  b.push_back(Bike("Dravolin Hyper", 27000, BikeBody::Sport, 440, 16000, 85, 1.8f, 1.0f, 190,
                   Vec4(0.9f, 0.1f, 0.5f, 1), Vec4(0.1f, 0.1f, 0.12f, 1),
                   Vec4(0.1f, 0.9f, 0.9f, 1)));
  return b;
}

}  // namespace

// The local static is initialised on the first call only. Nothing alters the vector afterwards, so
// references and pointers to its entries stay valid until the program's statics are destroyed.
const std::vector<BikeEntry>& BikeTable() {
  static const std::vector<BikeEntry> bikes = MakeBikes();
  return bikes;
}

}  // namespace scenes
