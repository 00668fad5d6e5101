/*
 * Starts popup entrances as from-tweens that end at a pose set just before.
 */
#include "engine/tween/spring_in.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace engine {

void SpringPanelIn(GameObject* panel) {
  if (!panel) return;
  // Must precede MoveFrom, which animates back to wherever the object stands at the call.
  panel->transform().SetLocalPosition(Vec3(0.0f));
  Tween::MoveFrom(panel,
                  TweenArgs{{"y", 1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
}

void SpringButtonIn(GameObject* button, float delay, float time, Vec3 size) {
  if (!button) return;
  // Stopping leaves a half-grown scale behind, so the reset follows it.
  Tween::Stop(button);
  button->transform().SetLocalScale(size);
  Tween::ScaleFrom(
      button,
      TweenArgs{{"x", 0}, {"y", 0}, {"time", time}, {"delay", delay}, {"easetype", "spring"}});
}

}  // namespace engine
