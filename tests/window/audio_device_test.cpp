// The sound device pulls the engine's mix: played through SDL's file-writing driver, so the
// samples a speaker would get can be read back.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/audio_device.h"

namespace {

std::vector<float> ReadFloats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

TEST(AudioDevice, PlaysTheMixOfTheEnginesSourcesAtTheirVolume) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("dravolin-audio-" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it can write

  {
    engine::Engine engine;
    // Half a second of a 0.8 square wave, mono, looped, at half volume: every sample the
    // device gets while it plays is +-0.4 on both channels.
    std::vector<float> square(24000);
    for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 0.8f : -0.8f;
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create("square", 48000, 1, std::move(square));
    source->loop = true;
    source->volume = 0.5f;
    source->Play();

    std::string error;
    auto device = engine::gl::AudioDevice::Open(&error);
    ASSERT_TRUE(device) << error;
    EXPECT_TRUE(engine::AudioSystem::Current().deviceAttached());
    for (int frame = 0; frame < 20; ++frame) {
      engine.Frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    device.reset();
    EXPECT_FALSE(engine::AudioSystem::Current().deviceAttached());
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");

  const std::vector<float> samples = ReadFloats(file);
  std::filesystem::remove(file);
  ASSERT_GT(samples.size(), 2000u);
  int sounding = 0;
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    EXPECT_FLOAT_EQ(samples[i], samples[i + 1]) << "frame " << i / 2;  // mono on both sides
    if (samples[i] == 0.0f) continue;                                  // before the first publish
    ++sounding;
    EXPECT_NEAR(std::abs(samples[i]), 0.4f, 1e-4f) << "frame " << i / 2;
  }
  EXPECT_GT(sounding, 1000);
}

}  // namespace
