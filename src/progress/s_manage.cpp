/*
 * Connects a settings page's sound and music buttons to the shared switch helpers. Start draws
 * both from the stored preferences, and each click handler flips one and redraws it, so the page
 * keeps no switch state itself.
 */
#include "progress/s_manage.h"

#include "engine/core/description.h"
#include "progress/sound_switches.h"
#include "progress/sprite_field.h"

namespace progress {

void SManage::Describe(engine::Description<SManage>& d) {
  d.Field("soundBtnImage", &SManage::soundBtnImage);
  DescribeSpriteField(d, "soundOnImage", &SManage::soundOnImage);
  DescribeSpriteField(d, "soundOffImage", &SManage::soundOffImage);
  d.Field("musicOnBtn", &SManage::musicOnBtn);
  d.Field("MusicOffBtn", &SManage::MusicOffBtn);
  d.Op("SoundButtonClick", &SManage::SoundButtonClick);
  d.Op("CheckMusicBtn", &SManage::CheckMusicBtn);
}

void SManage::Start() {
  // Also sets the volume of the scene's track 0 to match the switch.
  ShowMusicState(musicOnBtn, MusicOffBtn);
  ShowSoundState(soundBtnImage, soundOnImage, soundOffImage);
}

void SManage::SoundButtonClick() {
  ToggleSound(soundBtnImage, soundOnImage, soundOffImage);
}

void SManage::CheckMusicBtn() {
  ToggleMusic(musicOnBtn, MusicOffBtn);
}

}  // namespace progress
