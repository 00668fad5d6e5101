#pragma once
// A panel that closes itself: its bar drains by 0.003 every frame (per frame, not per second,
// so it lasts 334 frames) and the panel hides when it is empty. Its restart button reloads the
// race scene directly.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace race {

class SavePointPanel : public engine::Behaviour {
  DV_BEHAVIOUR(SavePointPanel, engine::Behaviour)
 public:
  static void Describe(engine::Description<SavePointPanel>& d);

  static constexpr float kDrainPerFrame = 0.003f;

  float countTimer = 1.0f;
  engine::Ref<engine::Image> fillBar;
  bool isShowing = false;

  void ExitGame();
  void TestContinueGame();
  // Bound to a button that has nothing to do here.
  void ContinueGame() {}

  void Start() override;
  void Update() override;
};

}  // namespace race
