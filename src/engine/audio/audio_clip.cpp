/*
 * Builds clips either from finished samples or from a function that makes them later, turning away
 * unsupported formats before a constructor runs. Prepare makes a deferred clip ready once,
 * whichever thread asks first.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace engine {

// frames_ is computed before samples_ takes over the vector, which holds because frames_ is
// declared first. The channel count must not be 0; 200 samples in 2 channels give 100 frames.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(static_cast<int>(samples.size() / static_cast<std::size_t>(channels))),
      ready_(true),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frames, SampleMaker make)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      make_(std::move(make)) {}

void AudioClip::Prepare() const {
  if (ready()) return;
  std::call_once(made_, [this] {
    std::vector<float> made = make_();
    const auto wanted = static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_);
    if (made.size() != wanted) {
      LogError("Audio clip {}: made {} samples instead of {}; fitted to its length", name_,
               made.size(), wanted);
      made.resize(wanted, 0.0f);
    }
    samples_ = std::move(made);
    // Lets go of whatever the function captured, as it is not called again.
    make_ = nullptr;
    // Set last, with release order: a thread that sees true through ready() also sees the filled
    // samples_.
    ready_.store(true, std::memory_order_release);
  });
}

AudioClipPtr AudioClip::Deferred(std::string name, int sampleRate, int channels, int frames,
                                 SampleMaker make) {
  if (sampleRate <= 0 || (channels != 1 && channels != 2) || frames < 0 || !make) {
    LogError("Audio clip {}: unsupported format ({} Hz, {} channels, {} frames)", name, sampleRate,
             channels, frames);
    return nullptr;
  }
  return AudioClipPtr(
      new AudioClip(std::move(name), sampleRate, channels, frames, std::move(make)));
}

AudioClipPtr AudioClip::Create(std::string name, int sampleRate, int channels,
                               std::vector<float> samples) {
  if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
    LogError("Audio clip {}: unsupported format ({} Hz, {} channels)", name, sampleRate, channels);
    return nullptr;
  }
  // Five samples in stereo would leave half a frame, so such input gives null.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    LogError("Audio clip {}: {} samples do not make whole frames of {} channels", name,
             samples.size(), channels);
    return nullptr;
  }
  return AudioClipPtr(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

}  // namespace engine
