#pragma once
// The minimap camera: follows the object tagged "PlayerArrow" over the ground, keeping its own
// height and rotation. The target is looked up 0.1 s after it first runs; with none, the
// camera stays where it is.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace race {

class MiniMapCam : public engine::Behaviour {
  DV_BEHAVIOUR(MiniMapCam, engine::Behaviour)
 public:
  static void Describe(engine::Description<MiniMapCam>& d);

  engine::Ref<engine::GameObject> target;

  void Start() override;
  void Update() override;

 private:
  engine::Coroutine FindTarget();
};

}  // namespace race
