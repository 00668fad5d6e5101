#pragma once
// The running game, whatever front end shows it: the engine with the build list, the player's
// progress store and the deployment settings. Progress is saved at the end of every frame, on
// application pause and when the game is closed.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "platform/ads/ad_network.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preference_store.h"
#include "platform/settings/settings.h"

namespace app {

class Game {
 public:
  struct Setup {
    std::filesystem::path prefsFile;  // empty: progress kept in memory only
    platform::Settings settings = platform::Settings::Defaults();
    bool testScenes = false;  // the program's own test scenes instead of the game's
    std::string firstScene;   // where the loading screen goes after the start-up; empty: menu
    // House ads the player sees in the window; the scripted network headless.
    platform::AdNetwork adNetwork = platform::AdNetwork::Scripted;
  };

  explicit Game(Setup setup);
  ~Game();  // the scene goes first (its OnDestroy may still write), then progress is saved
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Engine& engine() { return *engine_; }
  const platform::Settings& settings() const { return settings_; }
  platform::PreferenceStore& prefs() { return platform::PreferenceStore::Current(); }

  // Shown at the start when the progress file could not be read.
  static constexpr const char* kSessionOnlyToast =
      "Saved progress could not be read: this session's progress will not be kept.";

  // Opens the scene at build position 0, outside any frame, and tells the player when this
  // session's progress will not be kept.
  void Start();
  // Saves what has been written since the last frame ended.
  void SaveProgress() { prefs().Commit(); }

 private:
  std::unique_ptr<platform::PreferenceStore> previousStore_;
  std::unique_ptr<engine::Engine> engine_;
  // The game's downloads; outcomes reach routines at the engine's poll stage.
  std::unique_ptr<platform::HttpClient> http_;
  platform::Settings settings_;
  std::string firstScene_;
};

}  // namespace app
