#include "app/bot/race_demo.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "frontend/loading/loading.h"
#include "frontend/loading/scene_names.h"
#include "monetisation/menu_ad_page.h"
#include "monetisation/welcome_gift_page.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "race/game_manager.h"
#include "scenes/bike_table.h"
#include "scenes/level_table.h"
#include "scenes/world/race_autopilot.h"

namespace app {

namespace {

// Past this much game time the demo gives up on the race ending.
constexpr double kLongestRace = 400.0;
// The result page is shown this long (in real time: the game may be paused behind it) before
// the demo ends.
constexpr double kResultSeconds = 3.0;

bool ResultShowing(const race::GameManager* m) {
  return m && ((m->levelCompletePage && m->levelCompletePage->activeInHierarchy()) ||
               (m->levelFailedPage && m->levelFailedPage->activeInHierarchy()));
}

// The menu ad comes up over whatever follows the start-up, the race included; the demo closes
// it as a player would, once its close button has grown in, so the race is not watched
// through it.
void CloseMenuAd() {
  monetisation::MenuAdPage* page = monetisation::MenuAdPage::instance;
  if (!page || !page->gameObject()->activeInHierarchy()) return;
  const engine::GameObject* close = page->CloseBtn;
  if (!close || !close->activeInHierarchy() || close->transform().localScale().x < 1.0f) return;
  page->Close();
  engine::LogInfo("Demo: the menu ad is closed");
}

}  // namespace

std::string RaceDemo::Title() const {
  return "the riding bot races the stored level on the stored bike (level 1 on bike 1 when none is "
         "stored)";
}

void RaceDemo::Begin(engine::Engine& engine) {
  (void)engine;
  const int levels = static_cast<int>(scenes::LevelTable().size());
  const int bikes = static_cast<int>(scenes::BikeTable().size());
  level_ = progress::GameData::GetSelectedLevel();
  bike_ = progress::GameData::GetSelectedCar();
  if (level_ < 1 || level_ > levels) level_ = 1;
  if (bike_ < 1 || bike_ > bikes) bike_ = 1;
  progress::GameData::SetSelectedLevel(level_);
  progress::GameData::SetSelectedCar(bike_);
  scenes::RaceAutopilot::SetWanted(true);
  // The start-up scene goes on (after the welcome gift on a first start) to the loading screen,
  // which takes the race from here.
  frontend::Loading::nextlevel = std::string(frontend::scene_name::kInGameNew);
  engine::LogInfo("Demo: level {} \"{}\" on bike {} \"{}\"", level_,
                  scenes::LevelTable()[static_cast<std::size_t>(level_ - 1)].name, bike_,
                  scenes::BikeTable()[static_cast<std::size_t>(bike_ - 1)].name);
}

void RaceDemo::Tell(engine::Engine& engine) {
  (void)engine;
  const race::GameManager* m =
      race::GameManager::_instance ? race::GameManager::_instance : race::GameManager::instance;
  const scenes::RaceAutopilot* pilot =
      engine::GameObject::FindObjectOfType<scenes::RaceAutopilot>(true);
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  if (m && m->isLevelComplete) {
    std::string margin;
    if (pilot && pilot->bikeFinishTime > 0.0f) {
      margin = fmt::format(": over the line {:.1f} s after go",
                           pilot->bikeFinishTime - pilot->raceStartTime);
      if (pilot->trainFinishTime > 0.0f) {
        margin += fmt::format(", {:.1f} s before the train",
                              pilot->trainFinishTime - pilot->bikeFinishTime);
      }
    }
    engine::LogInfo("Demo: the bike won{}; coins now {}, level {} {}", margin,
                    store.GetInt(progress::GameData::totalMoney, 0), level_ + 1,
                    progress::GameData::IsUnlocked(progress::GameData::LevelKey(level_ + 1))
                        ? "unlocked"
                        : "still locked");
  } else if (m && m->isLevelFailed) {
    engine::LogInfo("Demo: the train won{}; nothing paid",
                    m->finishedPlayer == "train" ? "" : " (the bike crashed)");
  } else {
    engine::LogWarning("Demo: the race did not end within {:g} s of game time", kLongestRace);
  }
}

bool RaceDemo::Finished(engine::Engine& engine) {
  // The story's last line is printed with the frame after it is told.
  if (told_) return true;
  // A first start offers the welcome gift; the demo takes it as a player would.
  monetisation::WelcomeGiftPage* gift = monetisation::WelcomeGiftPage::instance;
  if (gift && gift->gameObject()->activeInHierarchy()) {
    gift->claimBtnClick();
    engine::LogInfo("Demo: the welcome gift is claimed");
  }
  CloseMenuAd();
  const double now = engine.time().time;
  const double real = engine.time().unscaledTime;
  const race::GameManager* m = race::GameManager::_instance;
  if (resultAt_ < 0.0 && ResultShowing(m)) resultAt_ = real;
  if ((resultAt_ >= 0.0 && real >= resultAt_ + kResultSeconds) || now > kLongestRace) {
    Tell(engine);
    scenes::RaceAutopilot::SetWanted(false);
    told_ = true;
  }
  return false;
}

}  // namespace app
