#pragma once
// Turns its object slowly about the vertical, so the bike on show is seen from every side.

#include "engine/core/behaviour.h"

namespace frontend {

class Turntable : public engine::Behaviour {
  DV_BEHAVIOUR(Turntable, engine::Behaviour)
 public:
  static void Describe(engine::Description<Turntable>& d);

  float degreesPerSecond = 18.0f;

  void Update() override;
};

}  // namespace frontend
