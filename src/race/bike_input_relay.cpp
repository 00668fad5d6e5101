/*
 * Passes on-screen control input to the raced bike. Each operation goes through Bike(), which
 * returns the remembered controller or looks it up by tag, so input that arrives before a bike is
 * found is dropped and the next one tries again.
 */
#include "race/bike_input_relay.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "kits/bike/bike_control.h"

namespace race {

void BikeInputRelay::Describe(engine::Description<BikeInputRelay>& d) {
  d.Field("bike", &BikeInputRelay::bike);
  d.Op("AccelerateForward", &BikeInputRelay::AccelerateForward);
  d.Op("AccelerateBackward", &BikeInputRelay::AccelerateBackward);
  d.Op("Steer", &BikeInputRelay::Steer);
  d.Op("HandBrake", &BikeInputRelay::HandBrake);
  d.Op("Boost", &BikeInputRelay::Boost);
}

void BikeInputRelay::Start() {
  Bike();
}

kits::BikeControl* BikeInputRelay::Bike() {
  // The tag search runs only while no live controller is held; the result is kept for later
  // presses.
  if (bike) return bike;
  bike = nullptr;
  if (engine::GameObject* raced = engine::GameObject::FindWithTag("PlayerBike")) {
    bike = raced->GetComponent<kits::BikeControl>();
  }
  return bike;
}

void BikeInputRelay::AccelerateForward(float amount) {
  if (kits::BikeControl* b = Bike()) b->AccelerateForward(amount);
}
void BikeInputRelay::AccelerateBackward(float amount) {
  if (kits::BikeControl* b = Bike()) b->AccelerateBackward(amount);
}
void BikeInputRelay::Steer(float amount) {
  if (kits::BikeControl* b = Bike()) b->Steer(amount);
}
void BikeInputRelay::HandBrake(bool on) {
  if (kits::BikeControl* b = Bike()) b->HandBrake(on);
}
void BikeInputRelay::Boost(bool on) {
  if (kits::BikeControl* b = Bike()) b->Boost(on);
}

// Hidden controls (pause, the finish) let go of whatever they held.
void BikeInputRelay::OnDisable() {
  // Uses the stored reference, not Bike(): if no bike was ever found, nothing is held and no
  // search is needed.
  if (bike) bike->ReleaseControls();
}

}  // namespace race
