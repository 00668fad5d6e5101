/*
 * Plays, stops and mutes the numbered sources of a scene, as the stored switches allow. Start
 * publishes the manager through _instance, and Start and Update both copy the "Sound" switch onto
 * the effects' mute flags. The switches run in opposite senses: zero silences for "Sound", nonzero
 * for musicKey and soundKey. Calls for one number warn when it leads to no source, while calls
 * over a whole list pass over gaps silently.
 */
#include "progress/audio_manager.h"

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"

namespace progress {

AudioManager* AudioManager::_instance = nullptr;

namespace {

engine::AudioSource* SourceAt(const std::vector<engine::Ref<engine::GameObject>>& list, int number,
                              const char* what, const engine::GameObject* owner) {
  // Checked while still signed, since -1 would become a huge index after the cast. In a list of
  // two, 0 and 1 pass and 2 is refused.
  if (number < 0 || number >= static_cast<int>(list.size())) {
    engine::LogWarning("AudioManager on {}: {} {} is not in the list of {}; skipped", owner->Path(),
                       what, number, list.size());
    return nullptr;
  }
  engine::GameObject* o = list[static_cast<std::size_t>(number)];
  // An empty entry and an object without the component both end as null and share one warning.
  engine::AudioSource* source = (o) ? o->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) {
    engine::LogWarning("AudioManager on {}: {} {} has no sound source; skipped", owner->Path(),
                       what, number);
  }
  return source;
}

// Every source of a list, quietly passing over empty entries: this runs every frame.
template <class F>
void ForEachSource(const std::vector<engine::Ref<engine::GameObject>>& list, F f) {
  for (engine::GameObject* o : list) {
    if (!o) continue;
    if (auto* source = o->GetComponent<engine::AudioSource>()) f(*source);
  }
}

}  // namespace

void AudioManager::Describe(engine::Description<AudioManager>& d) {
  d.Field("musicArray", &AudioManager::musicArray);
  d.Field("soundArray", &AudioManager::soundArray);
  d.Static("_instance", &AudioManager::_instance);
  d.Op("PlayMusic", &AudioManager::PlayMusic);
  d.Op("StopAllMusic", &AudioManager::StopAllMusic);
  d.Op("MuteAllMusic", &AudioManager::MuteAllMusic);
  d.Op("UnMuteAllMusic", &AudioManager::UnMuteAllMusic);
  d.Op("PlaySound", &AudioManager::PlaySound);
}

bool AudioManager::MusicOff() {
  return GameData::GetMusicKey() != 0;
}

engine::AudioSource* AudioManager::MusicSource(int audioNumber) const {
  return SourceAt(musicArray, audioNumber, "music track", gameObject());
}

engine::AudioSource* AudioManager::SoundSource(int audioNumber) const {
  return SourceAt(soundArray, audioNumber, "sound effect", gameObject());
}

void AudioManager::Start() {
  _instance = this;
  // Applied here too, so effects need not wait for the first Update to be muted.
  ApplyEffectMute();
}

void AudioManager::Update() {
  ApplyEffectMute();
}

// If a newer manager has already started, _instance points to that one and must survive the older
// one's end.
void AudioManager::OnDestroy() {
  // The manager goes with its scene; the next scene's manager takes over when it starts.
  if (_instance == this) _instance = nullptr;
}

void AudioManager::ApplyEffectMute() {
  // An absent "Sound" reads as 1, so effects are audible until the switch is stored as 0.
  const bool mute = platform::PreferenceStore::Current().GetInt("Sound", 1) == 0;
  ForEachSource(soundArray, [mute](engine::AudioSource& s) { s.mute = mute; });
}

void AudioManager::PlayMusic(int audioNumber) {
  if (MusicOff()) return;
  engine::AudioSource* track = MusicSource(audioNumber);
  // A track already playing is left alone, so repeated calls do not restart it.
  if (track && !track->isPlaying()) track->Play();
}

void AudioManager::StopAllMusic() {
  if (MusicOff()) return;
  ForEachSource(musicArray, [](engine::AudioSource& s) { s.Stop(); });
}

void AudioManager::MuteAllMusic() {
  if (MusicOff()) return;
  // Volume zero does not stop a track: it runs on unheard, and UnMuteAllMusic brings it back
  // wherever it has got to.
  ForEachSource(musicArray, [](engine::AudioSource& s) { s.volume = 0.0f; });
}

void AudioManager::UnMuteAllMusic() {
  if (MusicOff()) return;
  // Sets full volume, not the level a track had before muting.
  ForEachSource(musicArray, [](engine::AudioSource& s) { s.volume = 1.0f; });
}

void AudioManager::PlaySound(int audioNumber) {
  // The empty test keeps scenes without effects from logging a warning on each call; a wrong
  // number in a filled list still warns.
  if (GameData::GetSoundKey() != 0 || soundArray.empty()) return;
  if (engine::AudioSource* effect = SoundSource(audioNumber)) effect->Play();
}

}  // namespace progress
