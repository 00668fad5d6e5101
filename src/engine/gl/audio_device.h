#pragma once
// The sound card behind the engine's audio: SDL pulls stereo float samples from the engine's
// mixer on its own thread. Without a device the engine keeps time on its null clock.

#include <memory>
#include <string>

namespace engine {
class Mixer;
}

namespace engine::gl {

class AudioDevice {
 public:
  // Attaches to the current engine's audio. Null with the reason when no device opens.
  static std::unique_ptr<AudioDevice> Open(std::string* error);
  // Stops the device and gives the clock back to the current engine's audio; close the device
  // before that engine goes.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int sampleRate() const { return sampleRate_; }

 private:
  AudioDevice() = default;
  static void Callback(void* user, unsigned char* stream, int bytes);

  unsigned int id_ = 0;  // SDL_AudioDeviceID
  std::shared_ptr<Mixer> mixer_;
  int sampleRate_ = 0;
};

}  // namespace engine::gl
