#pragma once
// The entrance animation of a popup page, played each time the page is shown: its panels
// shrink into place from double size one after another (ease-out elastic), then its buttons
// grow out of nothing one after another (ease-out exponential).
//
// Each panel waits a little longer than the one before: `popUpDelayTime` grows by 0.1 s per
// panel and keeps growing from one showing to the next for as long as the page lives, while
// `buttonDelayTime` goes back to its starting value after each showing, so the buttons always
// follow the same rhythm.
//
// A page hidden halfway through its animation ends its tweens where they stand; each showing
// first puts every entry back at its own size, so the next animation settles where it should.
// Pages shown over a stopped game (time scale 0) set `ignoreTimeScale`, or their buttons would
// never appear.

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace frontend {

class PopUpTweens : public engine::Behaviour {
  DV_BEHAVIOUR(PopUpTweens, engine::Behaviour)
 public:
  static void Describe(engine::Description<PopUpTweens>& d);

  float popUpScaleTime = 0.35f;
  float popUpDelayTime = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> tweenPopUpObjects;
  float buttonScaleTime = 0.3f;
  float buttonDelayTime = 0.2f;
  std::vector<engine::Ref<engine::GameObject>> tweenButtonObjects;
  bool ignoreTimeScale = false;

  void UiTween();
  // For a scene's cheat button: opens level 20 and nothing else.
  void LockAllLevels();

  void Awake() override;
  void OnEnable() override;

 private:
  void StartEntrance(engine::GameObject* entry, float from, float time, float delay,
                     const char* ease);

  float delayOnStart = 0.0f;
  // Each entry's own size, taken the first time it animates.
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vec3>> restScales_;
};

// The game's own popups all come in alike: each panel in 0.35 s from a delay of 0, each button
// in 0.3 s from a delay of 0.2. `realTime` for pages that may stand over a stopped game.
PopUpTweens* AddPopUpEntrance(engine::GameObject* page, std::vector<engine::GameObject*> panels,
                              std::vector<engine::GameObject*> buttons, bool realTime);

}  // namespace frontend
