#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// The engine's render hook holds each system, so a system goes when its engine does; an
// engine made later at the same address finds the old entry expired.
std::unordered_map<const Engine*, std::weak_ptr<AudioSystem>>& Systems() {
  static std::unordered_map<const Engine*, std::weak_ptr<AudioSystem>> systems;
  return systems;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), mixer_(std::make_shared<Mixer>()) {}

AudioSystem::~AudioSystem() {
  // Sources outlive us when the engine tears down; they must not call back.
  for (AudioSource* s : sources_) s->system_.reset();
}

std::shared_ptr<AudioSystem> AudioSystem::SharedCurrent() {
  Engine& engine = Engine::Current();
  auto& systems = Systems();
  if (auto found = systems.find(&engine); found != systems.end()) {
    if (auto system = found->second.lock()) return system;
  }
  std::erase_if(systems, [](const auto& entry) { return entry.second.expired(); });
  std::shared_ptr<AudioSystem> system(new AudioSystem(engine));
  systems[&engine] = system;
  engine.AddHook(FrameStage::Render, [system] {
    const std::shared_ptr<AudioSystem> self = system;  // the hook list may move under us
    self->OnRender();
  });
  return system;
}

AudioSystem& AudioSystem::Current() {
  return *SharedCurrent();
}

void AudioSystem::SetListenerVolume(float volume) {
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
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->FillVoiceState(mixState_.voices[i]);
  mixer_->Publish(mixState_, &reports_);
  for (std::size_t i = 0; i < reports_.size(); ++i) sources_[i]->ApplyReport(reports_[i]);
}

void AudioSystem::OnRender() {
  if (!deviceAttached_) mixer_->Advance(engine_.time().unscaledDeltaTime);
  Sync();
}

}  // namespace engine
