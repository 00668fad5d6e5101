#pragma once
// A piece of sound in memory: interleaved float samples in [-1, 1], mono or stereo. Clips are
// immutable once made and shared between every source that plays them and the mixer thread.
//
// A clip may also be made before its samples: its length is known at once, and the samples
// are made by a function the first time somebody asks for them (`Prepare`). Playback timing
// needs only the length, so a game without an output device never makes them; the mixer
// plays such a clip silent, keeping its place, until its samples are ready.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Null (and a logged error) when the samples do not fit the rate and channel count.
  static AudioClipPtr Create(std::string name, int sampleRate, int channels,
                             std::vector<float> samples);
  // A RIFF/WAVE file of 8, 16, 24 or 32-bit integer or 32-bit float samples, mono or stereo.
  // Null (and a logged error) when the file cannot be read or is not such a file.
  static AudioClipPtr LoadWav(const std::string& path, std::string name = {});
  // The same from bytes already in memory; `what` names the source in log lines.
  static AudioClipPtr FromWavBytes(std::string_view bytes, std::string name, std::string_view what);
  // A clip of `frames` frames whose samples `make` returns on first need. Should `make` return
  // a different count, the samples are cut or padded with silence to the promised length.
  using SampleMaker = std::function<std::vector<float>()>;
  static AudioClipPtr Deferred(std::string name, int sampleRate, int channels, int frames,
                               SampleMaker make);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Frames: one sample per channel.
  int frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  // Makes the samples first when they are not made yet (and waits for another thread making
  // them).
  const std::vector<float>& samples() const {
    Prepare();
    return samples_;
  }
  // Whether the samples are made; then `Sample` may be read from any thread.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  void Prepare() const;
  // The sample of a channel at a frame; mono clips answer the same for both channels. Makes
  // the samples first when they are not made yet: the mixer asks only ready clips.
  float Sample(int frame, int channel) const {
    if (!ready()) Prepare();
    return samples_[static_cast<std::size_t>(frame) * channels_ + (channels_ == 1 ? 0 : channel)];
  }

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  AudioClip(std::string name, int sampleRate, int channels, int frames, SampleMaker make);

  std::string name_;
  int sampleRate_;
  int channels_;
  int frames_;
  mutable SampleMaker make_;
  mutable std::once_flag made_;
  mutable std::atomic<bool> ready_{false};
  mutable std::vector<float> samples_;
};

}  // namespace engine
