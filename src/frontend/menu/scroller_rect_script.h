#pragma once
// The level list's scroll view, scrolled by its two arrow buttons for as long as one is held:
// every frame 0.01 off (down) or onto (up) both normalised positions, until the primary
// pointer is let go. The step is per frame, so the speed follows the frame rate.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"

namespace frontend {

class scrollerRectScript : public engine::Behaviour {
  DV_BEHAVIOUR(scrollerRectScript, engine::Behaviour)
 public:
  static void Describe(engine::Description<scrollerRectScript>& d);

  static constexpr float kStep = 0.01f;

  engine::Ref<engine::ScrollRect> _scrollRect;  // on the same object, fetched when it first runs
  bool mouseDown = false;
  bool buttonDown = false;
  bool buttonUp = false;

  void isButtonDownPress();
  void isButtonUpPress();

  void Start() override;
  void Update() override;

 private:
  void Step(bool& direction, float delta);
  bool warned_ = false;
};

}  // namespace frontend
