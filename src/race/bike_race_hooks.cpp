#include "race/bike_race_hooks.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "kits/bike/bike_control.h"
#include "platform/prefs/preference_store.h"
#include "race/game_manager.h"

namespace race {

namespace {

GameManager* RaceController() {
  return GameManager::_instance ? GameManager::_instance : GameManager::instance;
}

}  // namespace

void BikeRaceHooks::Describe(engine::Description<BikeRaceHooks>& d) {
  d.Op("LevelFailedDelay", &BikeRaceHooks::LevelFailedDelay);
}

void BikeRaceHooks::Awake() {
  bike_ = gameObject()->GetComponentInParent<kits::BikeControl>();
  if (!bike_) {
    engine::LogError("BikeRaceHooks on {}: no bike controller here or above", gameObject()->Path());
    return;
  }

  collisionToken_ =
      bike_->onCollision.Add([](kits::BikeControl& bike, const engine::Collision& hit) {
        if (!hit.gameObject || !hit.gameObject->CompareTag("AiTrain") || bike.crashed) return;
        bike.Crash();
        GameManager* manager = RaceController();
        if (!manager) return;
        // The page opens later in this same frame: it hides the bike, and hiding it now would take
        // the contact away before the train has heard of it.
        manager->Invoke("ShowLevelFailed", 0.0f);
      });
  riderOffToken_ = bike_->onRiderOff.Add(
      [this](kits::BikeControl&) { Invoke("LevelFailedDelay", kFallDelaySeconds); });
  stepToken_ = bike_->onBeforeStep.Add([](kits::BikeControl& bike) {
    if (bike.crashed) engine::LogInfo("bike crashed show level failed");
  });
  bike_->engineSoundAllowed = [] {
    return platform::PreferenceStore::Current().GetInt("Sound", 1) != 0;
  };
}

void BikeRaceHooks::LevelFailedDelay() {
  if (GameManager* manager = RaceController()) manager->ShowLevelFailed();
}

// The hooks go with this behaviour; when the whole bike goes, they go with it anyway.
void BikeRaceHooks::OnDestroy() {
  if (!bike_ || bike_->gameObject()->destroyPending()) return;
  bike_->onCollision.Remove(collisionToken_);
  bike_->onRiderOff.Remove(riderOffToken_);
  bike_->onBeforeStep.Remove(stepToken_);
  bike_->engineSoundAllowed = nullptr;
}

}  // namespace race
