#pragma once
// A settings page with both switches: the sound button, whose picture shows the "Sound"
// switch, and the pair of music buttons of which the one matching "musicKey" is shown.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace progress {

class SManage : public engine::Behaviour {
  DV_BEHAVIOUR(SManage, engine::Behaviour)
 public:
  static void Describe(engine::Description<SManage>& d);

  engine::Ref<engine::Image> soundBtnImage;
  engine::Sprite soundOnImage;
  engine::Sprite soundOffImage;
  engine::Ref<engine::GameObject> musicOnBtn;
  engine::Ref<engine::GameObject> MusicOffBtn;

  void SoundButtonClick();
  void CheckMusicBtn();

  void Start() override;
};

}  // namespace progress
