#pragma once
// Shows how many times the game has been started on the text label of its own object, read
// once, half a second after it first runs.

#include "engine/core/behaviour.h"

namespace monetisation {

class Session_N_PageNav_CountDisplay : public engine::Behaviour {
  DV_BEHAVIOUR(Session_N_PageNav_CountDisplay, engine::Behaviour)
 public:
  static void Describe(engine::Description<Session_N_PageNav_CountDisplay>& d);
  void Start() override;
  void SetNavigationCountDisplay();
};

}  // namespace monetisation
