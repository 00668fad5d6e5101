#pragma once
// The rival train's speed control. It holds the train still through the intro and countdown
// and then lets it run, by setting the drive and brake of the track segment under its first
// cart (a child of this object). The train starts 12 s of game time after this first runs, or
// 4 s after the intro is skipped.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"

namespace race {

class AiTrainSpeed : public engine::Behaviour {
  DV_BEHAVIOUR(AiTrainSpeed, engine::Behaviour)
 public:
  static void Describe(engine::Description<AiTrainSpeed>& d);

  // The most recently created; only the chosen train's objects are active, so it is that one.
  static AiTrainSpeed* instance;

  void StopTrain();
  void StartTrain();
  // Waits `num` seconds of game time, then starts the train.
  engine::Coroutine SkipBtnClick(int num);
  // The intro was skipped: the train starts 4 s from now instead.
  void SkipClick();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetTrackUnderTrain(float targetSpeed, float maxForce);
  // Starts SkipBtnClick as the one pending start.
  void StartSkipBtnClick(int num);

  engine::CoroutineId pendingStart_ = 0;
};

}  // namespace race
