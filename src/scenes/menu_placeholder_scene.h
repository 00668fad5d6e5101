#pragma once
// A stand-in for the "Menu" scene until the real menu (main menu, level selection, garage)
// has its builder: a title and a Play button that races the stored level and bike (level 1 on
// bike 1 when nothing valid is stored) through the loading screen. To be replaced by the menu's
// own builder in the build list (scenes.cpp).

#include "engine/core/behaviour.h"

namespace scenes {

class MenuPlaceholder : public engine::Behaviour {
  DV_BEHAVIOUR(MenuPlaceholder, engine::Behaviour)
 public:
  static void Describe(engine::Description<MenuPlaceholder>& d);
  void Play();
};

void BuildMenuPlaceholderScene();

}  // namespace scenes
