/*
 * Awake builds the flakes as child images with random size, speed and sway, and Update moves them
 * from the values kept in flakes_, wrapping each one at the bottom.
 */
#include "race/confetti.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scatter.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace race {

namespace {
constexpr float kWidth = 1280.0f, kHeight = 720.0f;
const engine::Color kColours[] = {{1.0f, 0.3f, 0.3f, 1},
                                  {1.0f, 0.85f, 0.2f, 1},
                                  {0.3f, 0.8f, 0.4f, 1},
                                  {0.3f, 0.6f, 1.0f, 1},
                                  {0.9f, 0.4f, 0.9f, 1}};
}  // namespace

void Confetti::Awake() {
  engine::Scatter dice(11);
  for (int i = 0; i < flakes; ++i) {
    engine::GameObject* o = engine::GameObject::Create("Flake", transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchor(engine::Vec2(0.0f),
                  engine::Vec2(dice.Range(8.0f, 16.0f), dice.Range(12.0f, 22.0f)));
    auto* image = o->AddComponent<engine::Image>();
    // The divisor must match the number of entries in kColours.
    image->color = kColours[i % 5];
    image->raycastTarget = false;
    // Starting heights run from 360 to 1080, so some flakes begin above the 720-high area and
    // drift in.
    flakes_.push_back({&o->transform(), dice.Range(0.0f, kWidth),
                       dice.Range(0.0f, kHeight) + kHeight * 0.5f, dice.Range(90.0f, 200.0f),
                       dice.Range(10.0f, 40.0f), dice.Range(0.0f, 6.28f)});
  }
}

void Confetti::Update() {
  // Unscaled time keeps the flakes falling while the time scale is 0.
  const float dt = engine::Time::unscaledDeltaTime();
  time_ += dt;
  for (Flake& f : flakes_) {
    f.y -= f.speed * dt;
    // Adding the full 780 keeps the overshoot, so a flake at -32 reappears at 748 and the spacing
    // between flakes survives.
    if (f.y < -30.0f) f.y += kHeight + 60.0f;
    const float x = f.x + f.sway * std::sin(time_ * 2.0f + f.phase);
    f.transform->SetLocalPosition(engine::Vec3(x, f.y, 0.0f));
  }
}

}  // namespace race
