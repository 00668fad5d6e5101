#pragma once
// The opening of every race, on the race camera: the level's intro plays for `val` seconds
// (the skip button cuts it short), then the camera takes the starting view, the race
// controller runs the help picture or the boost offer, and 3, 2, 1, go count down before the
// controller releases the bike. Every wait is in game time, so nothing moves on while a popup
// holds the clock at 0.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace race {

class GameStartCamera : public engine::Behaviour {
  DV_BEHAVIOUR(GameStartCamera, engine::Behaviour)
 public:
  static void Describe(engine::Description<GameStartCamera>& d);

  engine::Ref<engine::GameObject> count3;
  engine::Ref<engine::GameObject> count2;
  engine::Ref<engine::GameObject> count1;
  engine::Ref<engine::GameObject> go;
  engine::Ref<engine::GameObject> skipButton;
  // Seconds of intro: 8, or 0 once skipped.
  int val = 8;
  // Multiplies the starting view's position, for scenes built at another scale than metres.
  float scale = 1.0f;

  // The same for every level, in metres and degrees.
  static inline const engine::Vec3 kStartPosition{0.12f, 2.54f, -4.88f};
  static inline const engine::Vec3 kStartEulerAngles{0.0f, -2.8f, 0.0f};

  engine::Coroutine StartCountDown();
  // The intro's skip button: the countdown restarts at once, without the intro.
  void SkipClick();

  void Awake() override;
  void Start() override;

 private:
  void BeginCountDown();
  void ShowOnly(engine::GameObject* picture);
};

}  // namespace race
