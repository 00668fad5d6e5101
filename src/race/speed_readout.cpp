/*
 * Looks up the bike's control once in Start; Update then compares its rounded speed with the last
 * one written.
 */
#include "race/speed_readout.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "kits/bike/bike_control.h"

namespace race {

void SpeedReadout::Describe(engine::Description<SpeedReadout>& d) {
  d.Field("label", &SpeedReadout::label);
}

void SpeedReadout::Start() {
  if (engine::GameObject* bike = engine::GameObject::FindWithTag("PlayerBike")) {
    bike_ = bike->GetComponent<kits::BikeControl>();
  }
}

void SpeedReadout::Update() {
  if (!label || !bike_) return;
  // The sign is dropped: a speed of -12.6 reads 13.
  const int kmh = static_cast<int>(std::lround(std::abs(bike_->speed)));
  if (kmh == shown_) return;
  shown_ = kmh;
  char text[24];
  // out.size is the untruncated length, so the next line caps it at the buffer's 24 bytes.
  const auto out = fmt::format_to_n(text, sizeof text, "{} km/h", kmh);
  label->text.assign(text, out.size < sizeof text ? out.size : sizeof text);
}

}  // namespace race
