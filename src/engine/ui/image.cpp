#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/description.h"

namespace engine {

void Image::Describe(Description<Image>& d) {
  d.Property(
      "fillAmount", [](Image* i) { return i->fillAmount(); },
      [](Image* i, float v) { i->SetFillAmount(v); });
  // By name: the driver and the inspector see which picture shows, and may swap it.
  d.Property(
      "sprite", [](Image* i) { return i->sprite.name; },
      [](Image* i, std::string name) { i->sprite = Sprite::Named(std::move(name)); });
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  type = Type::Filled;
}

}  // namespace engine
