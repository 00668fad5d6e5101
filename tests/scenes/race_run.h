#pragma once
// The game's own build list on a fresh engine and a fresh install, for tests that play the
// real race scene with its physics.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kits/bike/bike_control.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "race/game_manager.h"
#include "scenes/scenes.h"
#include "scenes/world/race_autopilot.h"
#include "scenes/world/race_level.h"
#include "support/engine_test.h"

namespace scenes_test {

inline constexpr double kFrame = 0.02;

class RaceRun : public dravolin_test::TestEngine {
 public:
  RaceRun() : TestEngine(kFrame) {
    engine::LogLinesSince(UINT64_MAX, &firstLine_);
    previous_ = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
    RegisterScenes(engine.scenes());
  }
  ~RaceRun() {
    scenes::RaceAutopilot::SetWanted(false);
    platform::PreferenceStore::SetCurrent(std::move(previous_));
  }
  RaceRun(const RaceRun&) = delete;
  RaceRun& operator=(const RaceRun&) = delete;

  platform::PreferenceStore& store() { return platform::PreferenceStore::Current(); }

  // Stores the choice, as the level selection and garage do, and opens the race scene.
  void Open(int level, int bike, bool bot, const std::string& scene = "InGameNew") {
    store().SetInt(progress::GameData::selectedLevel, level);
    store().SetInt(progress::GameData::selectedCar, bike);
    // The help picture has been seen: the race opens on the boost offer.
    store().SetInt("TutorialPanel", 1);
    scenes::RaceAutopilot::SetWanted(bot);
    engine.LoadSceneNow(scene);
  }

  // Frames until `done` holds or `seconds` of unscaled time have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }

  // Races until a result page is up and has run its first frame (the level-complete page pays
  // then); whether it came within `seconds`.
  bool RaceToTheEnd(double seconds) {
    if (!RunUntil([this] { return Over(); }, seconds)) return false;
    Frames(1);
    return true;
  }

  race::GameManager* manager() const { return race::GameManager::instance; }
  scenes::RaceLevel* level() const { return scenes::RaceLevel::Active(); }
  scenes::RaceAutopilot* pilot() const {
    return engine::GameObject::FindObjectOfType<scenes::RaceAutopilot>(true);
  }
  kits::BikeControl* bike() const { return manager() ? manager()->bikeScript : nullptr; }
  // A result page is up.
  bool Over() const {
    const race::GameManager* m = manager();
    return m && ((m->levelCompletePage && m->levelCompletePage->activeSelf()) ||
                 (m->levelFailedPage && m->levelFailedPage->activeSelf()));
  }

  std::vector<engine::LogLine> Log() const { return engine::LogLinesSince(firstLine_, nullptr); }
  int LogCount(engine::LogLevel level, const std::string& containing) const {
    int n = 0;
    for (const engine::LogLine& line : Log()) {
      if (line.level == level && line.text.find(containing) != std::string::npos) ++n;
    }
    return n;
  }

 private:
  std::unique_ptr<platform::PreferenceStore> previous_;
  std::uint64_t firstLine_ = 1;
};

}  // namespace scenes_test
