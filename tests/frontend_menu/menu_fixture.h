#pragma once
// The real "Menu" scene on a fresh install, in a build list with the start-up objects (the ad
// bridge on the scripted network), the loading screen and a stand-in race, played in frames
// of 1/60 s with taps that reach only what a finger would.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engagement/rating/rate_us_and_share_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "frontend/loading/loading.h"
#include "frontend/loading/loading_scene.h"
#include "frontend/menu/garage_selection.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/menu/menu_scene.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "platform/android/clipboard.h"
#include "platform/android/url_opening.h"
#include "platform/prefs/preference_store.h"
#include "services/ads/dov_edoziz_evedazo.h"
#include "support/engine_test.h"

namespace menu_test {

inline constexpr double kFrame = 1.0 / 60;

// The race as far as the menu sees it: it reads the level and bike, wins at once, pays the
// level × 200 coins and unlocks the next level, and continues to the menu the way the
// level-complete page does.
class RaceStandIn : public engine::Behaviour {
  DV_BEHAVIOUR(RaceStandIn, engine::Behaviour)
 public:
  struct Entry {
    int level;
    int car;
  };
  static inline std::vector<Entry> entries;

  void Start() override;
};

// Put back once the engine (and the ad bridge with it) has gone.
struct MenuRestore {
  std::unique_ptr<platform::AdSdk> previousSdk;
  std::unique_ptr<platform::android::UrlLauncher> previousLauncher;
  std::unique_ptr<platform::android::Clipboard> previousClipboard;
  ~MenuRestore();
};

class MenuTest : public MenuRestore, public dravolin_test::EngineTest {
 protected:
  MenuTest();
  ~MenuTest() override;

  // Loads "Menu" (again) and runs its first frame.
  void OpenMenu();
  engine::GameObject* Object(const std::string& path) const;
  // Taps the object at its centre, failing the test when something else would take the tap.
  void Tap(const std::string& path);
  void PressBack();
  std::string ActiveScene() const;
  // Frames until the active scene is `scene` (at most 200).
  void FramesUntil(const std::string& scene);

  frontend::MenuManager* menu() const { return frontend::MenuManager::_instance; }
  frontend::GarageSelection* garage() const;
  engagement::RateUsAndShareManager* panels() const {
    return engagement::RateUsAndShareManager::sharing;
  }
  platform::PreferenceStore& store() const { return platform::PreferenceStore::Current(); }
  // Plays of the menu's button click so far.
  int Clicks() const;
  std::vector<std::string> Warnings() const;

  platform::ScriptedAdSdk* sdk = nullptr;
  platform::android::RecordingUrlLauncher* urls = nullptr;

 private:
  std::uint64_t logStart_ = 0;
};

}  // namespace menu_test
