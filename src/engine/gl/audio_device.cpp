#include "engine/gl/audio_device.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/engine.h"
#include "engine/gl/sdl_library.h"

namespace engine::gl {

namespace {

bool HasAlsaCard() {
  std::ifstream cards("/proc/asound/cards");
  std::stringstream text;
  text << cards.rdbuf();
  return cards && text.str().find("no soundcards") == std::string::npos;
}

// Whether a sound driver can have anything to play to. Asking ALSA with no card at all makes
// its library print a page of errors before it fails; the game only needs one line about it.
bool DriverWorthTrying(std::string_view driver) {
  if (driver == "disk" || driver == "dummy") return false;  // no sound anybody hears
  if (driver == "alsa") return HasAlsaCard();
  // sndio plays through its server, or else straight to an ALSA card.
  if (driver == "sndio") return std::filesystem::exists("/tmp/sndio") || HasAlsaCard();
  if (driver == "dsp") return std::filesystem::exists("/dev/dsp");
  return true;
}

// Starts SDL's audio on the first driver that works, as SDL would choose, less those that
// cannot help here.
bool StartAudio(std::string* error) {
  if (!std::getenv("SDL_AUDIODRIVER")) {  // otherwise the user's choice stands
    std::string drivers;
    for (int i = 0; i < Sdl().GetNumAudioDrivers(); ++i) {
      const char* driver = Sdl().GetAudioDriver(i);
      if (DriverWorthTrying(driver))
        drivers += drivers.empty() ? driver : std::string(",") + driver;
    }
    if (drivers.empty()) {
      *error = "no sound card";
      return false;
    }
    Sdl().SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
  }
  if (Sdl().InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  *error = Sdl().GetError();
  return false;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string* error) {
  if (!Engine::HasCurrent()) {
    *error = "no engine to play for";
    return nullptr;
  }
  if (!OpenSdl(error) || !StartAudio(error)) return nullptr;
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
      Sdl().OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    *error = Sdl().GetError();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->id_ = id;
  device->sampleRate_ = have.freq;
  device->mixer_ = AudioSystem::Current().AttachDevice();
  synth::PrepareInBackground();  // the samples are wanted now: have them before they sound
  Sdl().PauseAudioDevice(id, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  if (id_) Sdl().CloseAudioDevice(id_);  // waits for a running callback to return
  if (Engine::HasCurrent()) AudioSystem::Current().DetachDevice();
  Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* user, unsigned char* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(user);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (!self->mixer_) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  self->mixer_->Mix(reinterpret_cast<float*>(stream), frames, self->sampleRate_);
}

}  // namespace engine::gl
