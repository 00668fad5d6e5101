/*
 * Keeps the list of enabled sources and once a frame exchanges their state with the mixer. OnFrame
 * moves the playheads itself if no device is attached, then Sync publishes the sources and applies
 * the reports. Sources add and remove themselves, and the list holds bare pointers, so a source
 * has to be removed before it dies.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), mixer_(std::make_shared<Mixer>()) {}

AudioSystem::~AudioSystem() {
  // Sources outlive us when the engine tears down; they must not call back.
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

AudioSystem& AudioSystem::Current() {
  return Engine::Current().System<AudioSystem>();
}

void AudioSystem::SetListenerVolume(float volume) {
  // clamp would let NaN through, so values that are not finite are turned away first.
  if (!std::isfinite(volume)) {
    LogWarning("AudioListener: volume {} is not a number; kept {}", volume, listenerVolume_);
    return;
  }
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

std::shared_ptr<Mixer> AudioSystem::AttachDevice() {
  deviceAttached_ = true;
  return mixer_;
}

void AudioSystem::DetachDevice() {
  deviceAttached_ = false;
}

bool AudioSystem::paused() const {
  return listenerPaused_ || engine_.applicationPaused();
}

std::vector<AudioSource*> AudioSystem::AudibleSources() const {
  std::vector<AudioSource*> out;
  if (paused() || listenerVolume_ <= 0.0f) return out;
  for (AudioSource* s : sources_) {
    const bool sounding = s->isPlaying() || s->oneShotsPlaying() > 0;
    if (sounding && !s->mute && s->volume > 0.0f) out.push_back(s);
  }
  return out;
}

void AudioSystem::Add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
  // The id is given once and kept when the source is disabled and enabled again; 0 means none yet.
  if (source->voiceId_ == 0) source->voiceId_ = nextVoiceId_++;
  sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  std::erase(sources_, source);
}

void AudioSystem::RecordPlay(const AudioSource& source, const AudioClip& clip, bool oneShot) {
  if (playLog_.size() >= kPlayLogSize) playLog_.pop_front();
  playLog_.push_back(
      PlayRecord{engine_.time().frameCount, source.gameObject()->Path(), clip.name(), oneShot});
}

void AudioSystem::Sync() {
  // Buffers kept from frame to frame: a steady frame allocates nothing here.
  mixState_.listenerVolume = listenerVolume_;
  mixState_.paused = paused();
  if (mixState_.voices.size() > sources_.size()) mixState_.voices.resize(sources_.size());
  while (mixState_.voices.size() < sources_.size()) mixState_.voices.emplace_back();
  for (std::size_t i = 0; i < sources_.size(); ++i)
    sources_[i]->FillVoiceState(mixState_.voices[i]);
  mixer_->Publish(mixState_, &reports_);
  // Publish writes one report per voice in the same order, so index i means the same source
  // throughout.
  for (std::size_t i = 0; i < reports_.size(); ++i) sources_[i]->ApplyReport(reports_[i]);
}

void AudioSystem::OnFrame() {
  // A device moves the playheads in Mix, so advancing here too would move them twice. This comes
  // before Sync so that the reports include this frame's time.
  if (!deviceAttached_) mixer_->Advance(engine_.time().unscaledDeltaTime);
  Sync();
}

}  // namespace engine
