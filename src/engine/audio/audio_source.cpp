/*
 * Keeps what the game asks of a source and trades it with the mixer at each publish. Play, Stop
 * and SetTime change local fields and serial numbers; FillVoiceState copies them out, the mixer
 * reacts to a changed serial, and ApplyReport brings back the position and the end of the clip. A
 * source takes part only while enabled, when system_ is set. AudioListener's static calls forward
 * to the current engine's audio system.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::Describe(Description<AudioSource>& d) {
  d.Field("mute", &AudioSource::mute);
  d.Field("volume", &AudioSource::volume);
  d.Field("loop", &AudioSource::loop);
  d.Field("pitch", &AudioSource::pitch);
  d.Field("playOnAwake", &AudioSource::playOnAwake);
  d.Property(
      "isPlaying", [](AudioSource* s) { return s->isPlaying(); },
      [](AudioSource* s, bool) {
        LogWarning("AudioSource on {}: isPlaying is read-only; call Play or Stop",
                   s->gameObject()->Path());
      });
  d.Property(
      "clip", [](AudioSource* s) { return s->clip ? s->clip->name() : std::string(); },
      [](AudioSource* s, std::string) {
        LogWarning("AudioSource on {}: clip is read-only here", s->gameObject()->Path());
      });
  d.Property(
      "time", [](AudioSource* s) { return s->time(); },
      [](AudioSource* s, float seconds) { s->SetTime(seconds); });
  d.Op("Play", &AudioSource::Play);
  d.Op("Stop", &AudioSource::Stop);
  d.Op("Pause", &AudioSource::Pause);
  d.Op("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
  Detach();
}

// Called from both OnDisable and the destructor; clearing system_ makes a second call do nothing.
void AudioSource::Detach() {
  if (system_) system_->Remove(this);
  system_ = nullptr;
}

void AudioSource::OnEnable() {
  system_ = &AudioSystem::Current();
  system_->Add(this);
  // Has to follow the lines above, since CanPlay refuses a source without a system.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Detach();
}

bool AudioSource::CanPlay(const char* what, const AudioClip* which) const {
  if (!isActiveAndEnabled() || !system_) {
    LogWarning("AudioSource on {}: {} while disabled or inactive is ignored", gameObject()->Path(),
               what);
    return false;
  }
  if (!which) {
    LogWarning("AudioSource on {}: {} without a clip", gameObject()->Path(), what);
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay("Play", clip.get())) return;
  // Resuming leaves startSerial_ alone, so the mixer keeps its position; a new serial would start
  // the clip over.
  if (playing_ && paused_) {
    paused_ = false;
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0.0;
  startAt_ = 0.0;
  // Makes the mixer start over even when the same clip is already playing.
  ++startSerial_;
  if (system_) system_->RecordPlay(*this, *clip, false);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  // The mixer drops one-shots that carry an older stop serial; those still waiting here never
  // reach it.
  ++stopSerial_;
  pendingShots_.clear();
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    LogWarning("AudioSource on {}: time {} is not a position in the clip", gameObject()->Path(),
               seconds);
    return;
  }
  // A 3-second clip asked for second 5 is placed at 3, its end.
  if (clip) seconds = std::min(seconds, clip->length());
  time_ = seconds;
  // The new serial makes the mixer begin again at startAt_; a source that is not playing only has
  // its time_ changed.
  if (playing_) {
    startAt_ = seconds;
    ++startSerial_;
  }
}

void AudioSource::PlayOneShot(AudioClipPtr shot, float volumeScale) {
  if (!CanPlay("PlayOneShot", shot.get())) return;
  // Recorded first, because the push below moves the shot away.
  if (system_) system_->RecordPlay(*this, *shot, true);
  pendingShots_.push_back(VoiceState::OneShot{std::move(shot), volumeScale});
}

void AudioSource::FillVoiceState(VoiceState& s) {
  const bool inRange = std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f &&
                       std::isfinite(pitch) && pitch >= 0.0f && pitch <= 4.0f;
  // Logged once per source; the fields stay as written and the mixer does the clamping.
  if (!inRange && !warnedRange_) {
    warnedRange_ = true;
    LogWarning("AudioSource on {}: volume {} or pitch {} out of range; clamped to 0..1 and 0..4",
               gameObject()->Path(), volume, pitch);
  }
  s.id = voiceId_;
  if (s.clip != clip) s.clip = clip;  // the same clip as a frame ago, mostly: no count to touch
  s.volume = volume;
  s.mute = mute;
  s.loop = loop;
  s.pitch = pitch;
  s.playing = playing_;
  s.paused = paused_;
  s.startSerial = startSerial_;
  s.startAt = startAt_;
  s.stopSerial = stopSerial_;
  s.newOneShots.clear();
  // Hands over the queued shots and leaves an empty vector here, so no shot is published twice.
  s.newOneShots.swap(pendingShots_);
}

void AudioSource::ApplyReport(const VoiceReport& report) {
  oneShotsPlaying_ = report.oneShotsPlaying;
  // A report must not overwrite the time_ of a stopped source.
  if (!playing_) return;
  if (report.finished) {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
  } else {
    time_ = report.position;
  }
}

void AudioListener::Describe(Description<AudioListener>& d) {
  d.StaticOp("volume", &AudioListener::volume);
  d.StaticOp("SetVolume", &AudioListener::SetVolume);
  d.StaticOp("pause", &AudioListener::pause);
  d.StaticOp("SetPause", &AudioListener::SetPause);
}

namespace {
// Keeps the static calls usable with no engine: reads then give volume 1 and not paused, and
// writes are dropped.
bool HaveEngine(const char* what) {
  if (Engine::HasCurrent()) return true;
  LogWarning("AudioListener.{}: no engine is running", what);
  return false;
}
}  // namespace

float AudioListener::volume() {
  return HaveEngine("volume") ? AudioSystem::Current().listenerVolume() : 1.0f;
}
void AudioListener::SetVolume(float v) {
  if (HaveEngine("SetVolume")) AudioSystem::Current().SetListenerVolume(v);
}
bool AudioListener::pause() {
  return HaveEngine("pause") ? AudioSystem::Current().listenerPaused() : false;
}
void AudioListener::SetPause(bool paused) {
  if (HaveEngine("SetPause")) AudioSystem::Current().SetListenerPaused(paused);
}

}  // namespace engine
