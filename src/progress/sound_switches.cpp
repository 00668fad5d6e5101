/*
 * Reads, flips and shows the sound and music switches for pages that pass in their own widgets. A
 * sound change touches only the preference and the picture, and AudioManager mutes the effects
 * when it next updates. A music change also acts directly on track 0 of the started manager. A
 * missing widget or manager costs a warning, and the remaining steps still run.
 */
#include "progress/sound_switches.h"

#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/audio_manager.h"
#include "progress/game_data.h"

namespace progress {

namespace {

void ShowPicture(engine::Image* image, const engine::Sprite& picture) {
  if (!image) {
    engine::LogWarning("Sound button: no button image to show the switch on");
    return;
  }
  image->sprite = picture;
}

void ShowButton(engine::GameObject* button, bool shown, const char* which) {
  if (!button) {
    engine::LogWarning("Music switch: no {} button to {}", which, shown ? "show" : "hide");
    return;
  }
  button->SetActive(shown);
}

// The two buttons get opposite states, so with both present exactly one is set active.
void ShowMusicButtons(engine::GameObject* musicOnBtn, engine::GameObject* musicOffBtn, bool on) {
  ShowButton(musicOnBtn, on, "music-on");
  ShowButton(musicOffBtn, !on, "music-off");
}

// Track 0 of the scene's sound manager, or null with a warning when the scene has none.
engine::AudioSource* FirstTrack() {
  if (!AudioManager::_instance) {
    engine::LogWarning("Music switch: no sound manager has started in this scene");
    return nullptr;
  }
  return AudioManager::_instance->MusicSource(0);
}

void SetFirstTrackVolume(float volume) {
  if (engine::AudioSource* track = FirstTrack()) track->volume = volume;
}

}  // namespace

bool SoundSwitchOn() {
  return platform::PreferenceStore::Current().GetInt("Sound", 1) != 0;
}

void ShowSoundState(engine::Image* soundBtnImage, const engine::Sprite& soundOnImage,
                    const engine::Sprite& soundOffImage) {
  ShowPicture(soundBtnImage, SoundSwitchOn() ? soundOnImage : soundOffImage);
}

void ToggleSound(engine::Image* soundBtnImage, const engine::Sprite& soundOnImage,
                 const engine::Sprite& soundOffImage) {
  // Any nonzero value counts as on: a stored 5 becomes 0, and the next toggle stores 1.
  if (SoundSwitchOn()) {
    platform::PreferenceStore::Current().SetInt("Sound", 0);
    ShowPicture(soundBtnImage, soundOffImage);
  } else {
    platform::PreferenceStore::Current().SetInt("Sound", 1);
    ShowPicture(soundBtnImage, soundOnImage);
  }
}

void ShowMusicState(engine::GameObject* musicOnBtn, engine::GameObject* musicOffBtn) {
  const bool on = GameData::GetMusicKey() == 0;
  // Needs a manager that has already started; otherwise _instance is null and the volume stays as
  // it was, though the buttons are still set.
  SetFirstTrackVolume(on ? 1.0f : 0.0f);
  ShowMusicButtons(musicOnBtn, musicOffBtn, on);
}

void ToggleMusic(engine::GameObject* musicOnBtn, engine::GameObject* musicOffBtn) {
  if (GameData::GetMusicKey() != 0) {
    // Stored before the track is touched, because PlayMusic returns at once while musicKey is
    // nonzero.
    GameData::SetMusicKey(0);
    if (engine::AudioSource* track = FirstTrack()) {
      track->volume = 1.0f;
      // A track silenced while playing only needs its volume back; this starts one that is not
      // running. A non-null track implies that _instance is set.
      if (!track->isPlaying()) AudioManager::_instance->PlayMusic(0);
    }
    ShowMusicButtons(musicOnBtn, musicOffBtn, true);
  } else {
    GameData::SetMusicKey(1);
    // Silenced rather than stopped, so a playing track runs on and switching back does not restart
    // it.
    SetFirstTrackVolume(0.0f);
    ShowMusicButtons(musicOnBtn, musicOffBtn, false);
  }
}

}  // namespace progress
