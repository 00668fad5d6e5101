#include "engine/gl/audio_device.h"

#include <SDL.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

namespace engine::gl {

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string* error) {
  if (!Engine::HasCurrent()) {
    *error = "no engine to play for";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: low enough for taps, safe against underruns
  want.callback = &AudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->id_ = id;
  device->sampleRate_ = have.freq;
  device->mixer_ = AudioSystem::Current().AttachDevice();
  SDL_PauseAudioDevice(id, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  if (id_) SDL_CloseAudioDevice(id_);  // waits for a running callback to return
  if (Engine::HasCurrent()) AudioSystem::Current().DetachDevice();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* user, unsigned char* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(user);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (!self->mixer_) {
    SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  self->mixer_->Mix(reinterpret_cast<float*>(stream), frames, self->sampleRate_);
}

}  // namespace engine::gl
