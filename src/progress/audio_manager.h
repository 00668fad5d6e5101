#pragma once
// The sound manager of a scene: its music tracks and sound effects by number. "Sound" mutes
// the effects, re-read every frame so a switch reaches effects already playing; "musicKey"
// keeps tracks from starting; "soundKey" keeps effects from starting.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace progress {

class AudioManager : public engine::Behaviour {
  DV_BEHAVIOUR(AudioManager, engine::Behaviour)
 public:
  static void Describe(engine::Description<AudioManager>& d);

  // Race scene: 0 race music, 1 level-complete music, 2 level-failed music. Menu: 0 menu music.
  std::vector<engine::Ref<engine::GameObject>> musicArray;
  // Effect 0: the page-switch sound in the menu, the countdown sound in the race.
  std::vector<engine::Ref<engine::GameObject>> soundArray;

  // The sound manager of the current scene; the latest one to start.
  static AudioManager* _instance;

  void PlayMusic(int audioNumber);
  void StopAllMusic();
  void MuteAllMusic();
  void UnMuteAllMusic();
  void PlaySound(int audioNumber);

  // The source of a track or effect; null (and a logged warning) for a number outside the
  // list or an entry without a source.
  engine::AudioSource* MusicSource(int audioNumber) const;
  engine::AudioSource* SoundSource(int audioNumber) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyEffectMute();
  static bool MusicOff();
};

}  // namespace progress
