/*
 * Plays a race without a player: it closes the popups, puts a BikeBot on the bike and records the
 * start and finish times. A single static flag says whether it is wanted; Awake copies it into the
 * enabled state, and SetWanted also updates the pilots already in the scene. Enabling leads to
 * Ride, which Update repeats until there is a bot. Update handles buttons and the start, while
 * FixedUpdate watches the finish lines.
 */
#include "scenes/world/race_autopilot.h"

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "kits/bike/bike_control.h"
#include "kits/bot/bike_bot.h"
#include "kits/rail/cart.h"
#include "race/all_ai_trains.h"
#include "race/game_manager.h"
#include "scenes/race_bike.h"
#include "scenes/rival_train.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/race_level.h"

namespace scenes {

namespace {
// Static rather than a field, so the choice outlives a scene and reaches pilots that wake later.
bool gWanted = false;

race::GameManager* Controller() {
  return race::GameManager::_instance ? race::GameManager::_instance : race::GameManager::instance;
}

bool Showing(const engine::GameObject* o) {
  return o && o->activeInHierarchy();
}
}  // namespace

void RaceAutopilot::Describe(engine::Description<RaceAutopilot>& d) {
  d.Field("helpCloseButton", &RaceAutopilot::helpCloseButton);
  d.Field("skipVideoButton", &RaceAutopilot::skipVideoButton);
  d.Field("skipIntroButton", &RaceAutopilot::skipIntroButton);
  d.Field("skipIntro", &RaceAutopilot::skipIntro);
  d.Field("raceStartTime", &RaceAutopilot::raceStartTime);
  d.Field("bikeFinishTime", &RaceAutopilot::bikeFinishTime);
  d.Field("trainFinishTime", &RaceAutopilot::trainFinishTime);
  d.StaticOp("SetWanted", &RaceAutopilot::SetWanted);
  d.StaticOp("wanted", &RaceAutopilot::wanted);
}

kits::BikeBot* RaceAutopilot::bot() const {
  return bot_;
}

bool RaceAutopilot::wanted() {
  return gWanted;
}

bool RaceAutopilot::SetWanted(bool wanted) {
  gWanted = wanted;
  bool racing = false;
  // With no engine running the flag is still stored, and the next pilot to wake reads it.
  if (!engine::Engine::HasCurrent()) return racing;
  for (RaceAutopilot* pilot : engine::GameObject::FindObjectsOfType<RaceAutopilot>(true)) {
    pilot->SetEnabled(wanted);
    // Set for each pilot found, whether it is being switched on or off.
    racing = true;
  }
  return racing;
}

void RaceAutopilot::Awake() {
  SetEnabled(gWanted);
}

void RaceAutopilot::OnEnable() {
  Ride();
}

void RaceAutopilot::OnDisable() {
  // The bot stays on the bike, only disabled, so Ride can switch the same one back on.
  if (bot_) bot_->SetEnabled(false);
}

// The kit's bot on the raced bike, following this level's road.
bool RaceAutopilot::Ride() {
  if (bot_) {
    bot_->SetEnabled(true);
    return true;
  }
  engine::GameObject* bike = engine::GameObject::FindWithTag("PlayerBike");
  level_ = RaceLevel::Active();
  // The bike or the level may not be ready yet. Returning before bot_ is set makes Update try
  // again next frame.
  if (!bike || !level_ || !level_->built()) return false;
  auto* control = bike->GetComponent<kits::BikeControl>();
  if (!control) return false;
  bot_ = bike->GetComponent<kits::BikeBot>();
  // A bot already on the bike is reused, so the bike never gets a second one from here.
  if (!bot_) bot_ = bike->AddComponent<kits::BikeBot>();
  bot_->bike = control;
  bot_->road = level_->road;
  bot_->SetEnabled(true);
  engine::LogInfo("Bot: riding {} on level {}", bike->name(), level_->levelNumber);
  return true;
}

void RaceAutopilot::Tap(engine::Button* button) {
  // A missing or hidden button is ignored, so Update can ask every frame.
  if (button && button->gameObject()->activeInHierarchy()) {
    button->Click();
  }
}

void RaceAutopilot::Update() {
  if (!bot_) Ride();
  race::GameManager* manager = Controller();
  if (!manager) return;
  if (skipIntro && skipIntroButton && Showing(skipIntroButton->gameObject())) Tap(skipIntroButton);
  if (Showing(manager->helpImage)) Tap(helpCloseButton);
  if (Showing(manager->watchVideoPopUp)) Tap(skipVideoButton);
  // Negative means not yet noted, so the time is taken once, on the first frame when the bike
  // accepts input and no video popup covers it.
  if (raceStartTime < 0.0f && manager->bikeScript && manager->bikeScript->inputEnabled &&
      !Showing(manager->watchVideoPopUp) && engine::Time::time() > 1.0f) {
    raceStartTime = engine::Time::time();
    engine::LogInfo("Bot: go at {:.2f} s", raceStartTime);
  }
}

void RaceAutopilot::FixedUpdate() {
  if (!level_ || !level_->built()) return;
  const float now = engine::Time::fixedTime();
  // The bike is measured along the road and the train along the rails, since the two differ in
  // length on bends; each has its own finish line. The near side of the volume is 15 before the
  // line: for a line at 9000, the nose must reach 8985.
  if (bikeFinishTime < 0.0f && bot_ &&
      bot_->progress() + kBikeNose >= level_->roadFinishLine - kFinishDepth * 0.5f) {
    bikeFinishTime = now;
    engine::LogInfo("Bot: the bike crossed the finish line at {:.2f} s", now);
  }
  if (trainFinishTime < 0.0f) {
    // The current train may be set later than this level, so the search repeats until a first cart
    // turns up, which is then kept.
    if (!locomotive_ && race::AllAiTrains::_instance &&
        race::AllAiTrains::_instance->currentTrain) {
      locomotive_ = kits::Cart::FindFirstCart(race::AllAiTrains::_instance->currentTrain);
    }
    if (locomotive_ &&
        locomotive_->distance + kCarLength * 0.5f >= level_->finishLine - kFinishDepth * 0.5f) {
      trainFinishTime = now;
      engine::LogInfo("Bot: the train crossed the finish line at {:.2f} s", now);
    }
  }
}

}  // namespace scenes
