#include "app/game.h"

#include "app/build_list.h"
#include "app/start_up_times.h"
#include "app/version.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frontend/loading/loading.h"
#include "platform/android/toast.h"
#include "services/ads/set_up_ads.h"

namespace app {

Game::Game(Setup setup)
    : settings_(std::move(setup.settings)), firstScene_(std::move(setup.firstScene)) {
  auto store = setup.prefsFile.empty() ? platform::PreferenceStore::InMemory()
                                       : platform::PreferenceStore::Open(setup.prefsFile);
  previousStore_ = platform::PreferenceStore::SetCurrent(std::move(store));
  engine_ = std::make_unique<engine::Engine>();
  engine_->AddHook(engine::FrameStage::EndOfFrame, [this] {
    platform::PreferenceStore& prefs = platform::PreferenceStore::Current();
    prefs.Commit();
    // A paused game may be closed by the system without a quit: have it all on disk now.
    if (engine_->applicationPaused()) prefs.SyncToDisk();
  });
  platform::HttpOptions http;
  http.userAgent = "Dravolin/" + std::string(kVersion);
  http_ = std::make_unique<platform::HttpClient>(std::move(http));
  platform::HttpClient::SetCurrent(http_.get());
  http_->DeliverEveryFrame(*engine_);
  // Game code reads the deployment settings where it needs them (store links, ...).
  platform::Settings::SetCurrent(settings_);
  // The ad bridge reads its account when the start-up scene creates it.
  services::SetUpAds(setup.adNetwork, settings_);
  RegisterBuildList(engine_->scenes(), setup.testScenes);
}

Game::~Game() {
  engine_.reset();
  http_.reset();  // cancels downloads still running
  // Handing the previous store back destroys ours, which saves what is left.
  platform::PreferenceStore::SetCurrent(std::move(previousStore_));
}

void Game::Start() {
  if (engine_->scenes().sceneCountInBuildSettings() == 0) {
    engine::LogError("The build list is empty; nothing to start");
    return;
  }
  // The start-up scene goes on through the loading screen, which then opens this scene.
  if (!firstScene_.empty()) frontend::Loading::nextlevel = firstScene_;
  StartUpTimes::Watch(*engine_);
  engine_->LoadSceneNow(0);
  if (prefs().SessionOnly()) {
    // The log has said why; the player needs to know before playing for nothing.
    if (platform::android::Toast* toast = platform::android::Toast::Show(kSessionOnlyToast))
      engine::GameObject::DontDestroyOnLoad(toast->gameObject());
  }
}

}  // namespace app
