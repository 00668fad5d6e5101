#pragma once
// A scene with a sound manager holding three music tracks (race, level complete, level
// failed) and two effects, built on a fresh engine and a fresh install.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "progress/audio_manager.h"
#include "progress/progress_test_support.h"
#include "support/engine_test.h"

namespace progress_test {

inline constexpr double kFrame = 1.0 / 60.0;

inline engine::AudioClipPtr TestClip(const std::string& name, float seconds) {
  const int rate = 1000;
  return engine::AudioClip::Create(
      name, rate, 1, std::vector<float>(static_cast<std::size_t>(rate * seconds), 0.25f));
}

struct SoundScene : dravolin_test::EngineTest {
  // Scene objects the test adds run before the sound manager only when added first; `extra`
  // runs after the manager is set up, as a page of the same scene would.
  void Build(std::function<void()> extra = {}) {
    engine.scenes().AddScene("Sound", [extra] {
      auto* root = engine::GameObject::Create("Audio");
      auto* manager = root->AddComponent<progress::AudioManager>();
      for (const char* name : {"RaceMusic", "LevelComplete", "LevelFailed"}) {
        auto* o = engine::GameObject::Create(name, &root->transform());
        auto* s = o->AddComponent<engine::AudioSource>();
        s->clip = TestClip(name, 4.0f);
        s->loop = true;
        manager->musicArray.push_back(o);
      }
      for (const char* name : {"Countdown", "Crash"}) {
        auto* o = engine::GameObject::Create(name, &root->transform());
        o->AddComponent<engine::AudioSource>()->clip = TestClip(name, 2.0f);
        manager->soundArray.push_back(o);
      }
      if (extra) extra();
    });
    engine.LoadSceneNow(0);
    manager = engine::GameObject::FindObjectOfType<progress::AudioManager>();
  }

  engine::AudioSource* Track(int n) const { return manager->MusicSource(n); }
  engine::AudioSource* Effect(int n) const { return manager->SoundSource(n); }
  int PlaysOf(const std::string& clip) const {
    int n = 0;
    for (const auto& r : engine::AudioSystem::Current().playLog()) n += r.clip == clip ? 1 : 0;
    return n;
  }
  bool Audible(const engine::AudioSource* s) const {
    for (auto* a : engine::AudioSystem::Current().AudibleSources()) {
      if (a == s) return true;
    }
    return false;
  }

  LogCapture log;
  FreshInstall install;
  progress::AudioManager* manager = nullptr;
};

}  // namespace progress_test
