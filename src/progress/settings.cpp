/*
 * Draws the stored music switch on start and flips it on a tap, through the shared helpers.
 */
#include "progress/settings.h"

#include "engine/core/description.h"
#include "progress/menu_click_sound.h"
#include "progress/sound_switches.h"

namespace progress {

void Settings::Describe(engine::Description<Settings>& d) {
  d.Field("musicOnBtn", &Settings::musicOnBtn);
  d.Field("MusicOffBtn", &Settings::MusicOffBtn);
  d.Op("CheckMusicBtn", &Settings::CheckMusicBtn);
}

void Settings::Start() {
  ShowMusicState(musicOnBtn, MusicOffBtn);
}

void Settings::CheckMusicBtn() {
  // Whether this is heard depends on "Sound", not on musicKey, so the flip below does not affect
  // it.
  MenuClickSound();
  ToggleMusic(musicOnBtn, MusicOffBtn);
}

}  // namespace progress
