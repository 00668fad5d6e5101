#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(static_cast<int>(samples.size() / static_cast<std::size_t>(channels))),
      samples_(std::move(samples)) {}

AudioClipPtr AudioClip::Create(std::string name, int sampleRate, int channels,
                               std::vector<float> samples) {
  if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
    LogError("Audio clip {}: unsupported format ({} Hz, {} channels)", name, sampleRate, channels);
    return nullptr;
  }
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    LogError("Audio clip {}: {} samples do not make whole frames of {} channels", name,
             samples.size(), channels);
    return nullptr;
  }
  return AudioClipPtr(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

}  // namespace engine
