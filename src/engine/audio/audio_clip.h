#pragma once
// A piece of sound in memory: interleaved float samples in [-1, 1], mono or stereo. Clips are
// immutable once made and shared between every source that plays them and the mixer thread.

#include <memory>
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

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Frames: one sample per channel.
  int frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  const std::vector<float>& samples() const { return samples_; }
  // The sample of a channel at a frame; mono clips answer the same for both channels.
  float Sample(int frame, int channel) const {
    return samples_[static_cast<std::size_t>(frame) * channels_ + (channels_ == 1 ? 0 : channel)];
  }

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  std::string name_;
  int sampleRate_;
  int channels_;
  int frames_;
  std::vector<float> samples_;
};

}  // namespace engine
