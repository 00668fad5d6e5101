#pragma once
// A sound source on a scene object: plays one clip at a time, looped or not, plus any number
// of fire-and-forget one-shots. Play, Stop and the fields take effect at the end of the frame
// (see audio_system.h); isPlaying turns false by itself when a non-looping clip has played
// to its end.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
  DV_BEHAVIOUR(AudioSource, Behaviour)
 public:
  static void Describe(Description<AudioSource>& d);
  AudioSource() = default;
  ~AudioSource() override;

  AudioClipPtr clip;
  bool mute = false;    // silent, but playback goes on
  float volume = 1.0f;  // 0..1
  bool loop = false;
  float pitch = 1.0f;  // playback rate, 0..4: 2 plays twice as fast, an octave up
  // Plays the clip each time the source is enabled. Off by default, so that a scene's
  // effects stay quiet until the game asks for them.
  bool playOnAwake = false;

  // From the beginning; a paused source resumes where it stood.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused.
  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip, as of the end of the last frame.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  // Plays `clip` once over whatever else plays, scaled by `volumeScale`; it follows this
  // source's volume, mute and pitch and ends with Stop.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  int oneShotsPlaying() const { return oneShotsPlaying_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool CanPlay(const char* what, const AudioClip* which) const;
  // Writes this source's state for the mixer, handing over the one-shots asked for since.
  void FillVoiceState(VoiceState& s);
  void ApplyReport(const VoiceReport& report);
  void Detach();

  AudioSystem* system_ = nullptr;  // while enabled; cleared if the system goes first
  std::uint64_t voiceId_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
  std::uint32_t startSerial_ = 0;
  double startAt_ = 0.0;
  std::uint32_t stopSerial_ = 0;
  std::vector<VoiceState::OneShot> pendingShots_;
  int oneShotsPlaying_ = 0;
  bool warnedRange_ = false;
};

// The listener: the global volume and pause of everything the game plays.
class AudioListener : public Behaviour {
  DV_BEHAVIOUR(AudioListener, Behaviour)
 public:
  static void Describe(Description<AudioListener>& d);
  static float volume();
  static void SetVolume(float volume);  // clamped to 0..1
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
