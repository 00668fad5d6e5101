#pragma once
// The games-portal button: opens the address its click binding supplies in a browser tab.

#include <string>

#include "engine/core/behaviour.h"

namespace services {

class Gamezop : public engine::Behaviour {
  DV_BEHAVIOUR(Gamezop, engine::Behaviour)
 public:
  static void Describe(engine::Description<Gamezop>& d);

  void Adsgamezopbtn(std::string url);
};

}  // namespace services
