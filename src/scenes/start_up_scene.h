#pragma once
// The scene at build position 0. It holds what outlives every scene change (a root marked
// DontDestroyOnLoad, and the ad SDK bridge on its own object, which marks itself) and, until
// the framework's start-up sequence lives here, a StartUpLoader that goes straight on to build
// position 1.

#include "engine/core/behaviour.h"

namespace scenes {

class StartUpLoader : public engine::Behaviour {
  DV_BEHAVIOUR(StartUpLoader, engine::Behaviour)
 public:
  void Start() override;
};

void BuildStartUpScene();

}  // namespace scenes
