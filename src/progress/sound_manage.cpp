/*
 * Draws the "Sound" switch on start and flips it on a tap, leaving storage and picture choice to
 * the shared helpers.
 */
#include "progress/sound_manage.h"

#include "engine/core/description.h"
#include "progress/menu_click_sound.h"
#include "progress/sound_switches.h"
#include "progress/sprite_field.h"

namespace progress {

void SoundManage::Describe(engine::Description<SoundManage>& d) {
  d.Field("soundBtnImage", &SoundManage::soundBtnImage);
  DescribeSpriteField(d, "soundOffImage", &SoundManage::soundOffImage);
  DescribeSpriteField(d, "soundOnImage", &SoundManage::soundOnImage);
  d.Op("SoundButtonClick", &SoundManage::SoundButtonClick);
}

void SoundManage::Start() {
  ShowSoundState(soundBtnImage, soundOnImage, soundOffImage);
}

void SoundManage::SoundButtonClick() {
  ToggleSound(soundBtnImage, soundOnImage, soundOffImage);
  // Must follow the toggle, since it reads the stored "Sound": going from 0 to 1 plays the click,
  // from 1 to 0 stops it.
  MenuClickSound();
}

}  // namespace progress
