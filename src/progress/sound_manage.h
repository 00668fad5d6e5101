#pragma once
// A sound switch that clicks: its button's picture shows "Sound", and a tap flips it and then
// gives the menu click with the new value (so switching off is silent).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace progress {

class SoundManage : public engine::Behaviour {
  DV_BEHAVIOUR(SoundManage, engine::Behaviour)
 public:
  static void Describe(engine::Description<SoundManage>& d);

  engine::Ref<engine::Image> soundBtnImage;
  engine::Sprite soundOffImage;
  engine::Sprite soundOnImage;

  void SoundButtonClick();

  void Start() override;
};

}  // namespace progress
