#pragma once
// Marks its object to survive every scene change, as soon as the object is created: the
// start-up scene's framework objects carry it.

#include "engine/core/behaviour.h"

namespace frontend {

class DontDestroyOnLoad : public engine::Behaviour {
  DV_BEHAVIOUR(DontDestroyOnLoad, engine::Behaviour)
 public:
  void Awake() override;
};

}  // namespace frontend
