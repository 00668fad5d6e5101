#pragma once
// Settings for a whole branch of a UI: its alpha multiplies the colours below, and it can turn
// off interaction (buttons below show as disabled and do not click) or tap-taking (taps pass
// through to what is behind).

#include "engine/core/behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
  DV_BEHAVIOUR(CanvasGroup, Behaviour)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Describe(Description<CanvasGroup>& d);

  // Whether the enabled groups at and above `object` allow interaction.
  static bool InteractableAt(const GameObject& object);
};

}  // namespace engine
