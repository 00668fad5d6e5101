#pragma once
// A music switch that clicks: the pair of music buttons shows "musicKey", and a tap gives the
// menu click first, then flips the switch.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace progress {

class Settings : public engine::Behaviour {
  DV_BEHAVIOUR(Settings, engine::Behaviour)
 public:
  static void Describe(engine::Description<Settings>& d);

  engine::Ref<engine::GameObject> musicOnBtn;
  engine::Ref<engine::GameObject> MusicOffBtn;

  void CheckMusicBtn();

  void Start() override;
};

}  // namespace progress
