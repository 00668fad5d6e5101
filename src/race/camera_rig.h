#pragma once
// On the race camera: points its chase camera and its follow camera at the raced bike once the
// race controller has chosen it, and sets both up for the world's scale.

#include "engine/core/behaviour.h"

namespace race {

class CameraRig : public engine::Behaviour {
  DV_BEHAVIOUR(CameraRig, engine::Behaviour)
 public:
  void Start() override;
};

}  // namespace race
