// The race controller during and after the race: the overtake messages and the finish.
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "kits/camera/camera_follow.h"
#include "race/ai_train.h"
#include "race/all_ai_trains.h"
#include "race/game_manager.h"
#include "race/scene_object.h"

namespace race {

namespace {

constexpr float kMessageSeconds = 3.0f;
// Finish shots: the follow camera low beside the winning train, then in front of the bike.
constexpr float kTrainShotHeight = 0.2f;
constexpr float kBikeShotHeight = 2.0f;
constexpr float kBikeShotDistance = -3.8f;
constexpr float kTrainMarkerShift = 4.0f;

// The finish marker of the train raced in this scene, or null (logged).
engine::Transform* TrainMarker() {
  AllAiTrains* trains = AllAiTrains::_instance;
  if (!trains || !race::Exists(trains->currentTrain)) {
    engine::LogWarning("GameManager: no current train; the finish shot stays on the bike");
    return nullptr;
  }
  auto* train = trains->currentTrain->GetComponent<AiTrain>();
  if (!train) train = trains->currentTrain->GetComponentInChildren<AiTrain>(true);
  if (!train || !race::Exists(train->trainTrigger)) {
    engine::LogWarning(
        "GameManager: train {} has no trainTrigger; the finish shot stays on the bike",
        trains->currentTrain->Path());
    return nullptr;
  }
  return &train->trainTrigger->transform();
}

}  // namespace

// --- Who leads.

void GameManager::ShowTrainOverTake() {
  if (firstPlayer == "Train") return;
  race::SetShown(bikeOverTakeTxt, false);
  race::SetShown(trainOverTakeTxt, true);
  Invoke("HideTrainOverTake", kMessageSeconds);
  firstPlayer = "Train";
}

void GameManager::ShowBikeOverTake() {
  if (firstPlayer == "Bike") return;
  race::SetShown(trainOverTakeTxt, false);
  race::SetShown(bikeOverTakeTxt, true);
  Invoke("HideBikeOverTake", kMessageSeconds);
  firstPlayer = "Bike";
}

void GameManager::HideTrainOverTake() {
  race::SetShown(trainOverTakeTxt, false);
}
void GameManager::HideBikeOverTake() {
  race::SetShown(bikeOverTakeTxt, false);
}

// Runs for the whole scene; after the finish the messages stay unseen because their layer is
// hidden.
void GameManager::ShowWarning() {
  if (firstPlayer == "Bike") {
    race::SetShown(trainOverTakeTxt, false);
    race::SetShown(bikeOverTakeTxt, true);
    Invoke("HideBikeOverTake", kMessageSeconds);
  } else if (firstPlayer == "Train") {
    race::SetShown(bikeOverTakeTxt, false);
    race::SetShown(trainOverTakeTxt, true);
    Invoke("HideTrainOverTake", kMessageSeconds);
  }
}

// --- The finish.

// A train finish is not final: the bike may still reach another finish trigger within the 2 s,
// and then it wins. A bike finish locks the outcome at once.
void GameManager::CheckFinish() {
  if (finishedPlayer == "train" && !isLevelFailed && !isLevelComplete) {
    SetBikeInput(false);
    SetChaseCamera(mainCamera, false);
    FollowOn();
    if (engine::Transform* marker = TrainMarker()) {
      if (race::Exists(mainCamera)) {
        if (auto* follow = mainCamera->GetComponent<kits::CameraFollow>()) follow->target = marker;
      }
      engine::Vec3 local = marker->localPosition();
      local.x -= kTrainMarkerShift;
      marker->SetLocalPosition(local);
    }
    FollowHeight(kTrainShotHeight);
    race::SetShown(loosePopUp, true);
    race::SetShown(controls, false);
    race::SetShown(miniCam, false);
    Invoke("SetCamera", 1.5f);
    Invoke("ShowLevelFailed", 2.0f);
  }
  if (finishedPlayer == "bike" && !isLevelFailed && !isLevelComplete) {
    SetBikeInput(false);
    isLevelComplete = true;
    if (engine::Rigidbody* body = bikeScript ? bikeScript->body() : nullptr) {
      body->SetConstraints(engine::RigidbodyConstraints::FreezePosition);
    }
    SetChaseCamera(mainCamera, false);
    Follow(target, kBikeShotHeight, kBikeShotDistance);
    // A bike that wins in the 2 s after a train finish must not keep the lose popup up.
    race::SetShown(loosePopUp, false);
    race::SetShown(winPopUp, true);
    race::SetShown(controls, false);
    race::SetShown(miniCam, false);
    Invoke("ShowLevelComplete", 2.0f);
  }
}

void GameManager::SetCamera() {
  Follow(target, kBikeShotHeight, kBikeShotDistance);
}

void GameManager::ShowLevelFailed() {
  if (isLevelFailed || isLevelComplete) return;
  isLevelFailed = true;
  race::SetShown(loosePopUp, false);
  race::SetShown(overTakeText, false);
  race::SetShown(levelFailedPage, true);
  if (bikeScript) bikeScript->SetEnabled(false);
  race::SetShown(controls, false);
  race::SetShown(miniCam, false);
  FollowHeight(kTrainShotHeight);
  PlayResultMusic(2);
  race::SetShown(trainCam, false);
  HideBike();
}

void GameManager::ShowLevelComplete() {
  isLevelComplete = true;
  race::SetShown(levelCompleteParticle, true);
  race::SetShown(winPopUp, false);
  race::SetShown(overTakeText, false);
  race::SetShown(levelCompletePage, true);
  PlayResultMusic(1);
  race::SetShown(trainCam, false);
  HideBike();
}

void GameManager::PlayResultMusic(int track) {
  if (!audioManager) return;
  audioManager->StopAllMusic();
  audioManager->PlayMusic(track);
}

void GameManager::HideBike() {
  if (target) target->gameObject()->SetActive(false);
}

// --- The follow camera on mainCamera.

void GameManager::FollowOn() {
  if (!race::Exists(mainCamera)) return;
  if (auto* follow = mainCamera->GetComponent<kits::CameraFollow>()) follow->SetEnabled(true);
}

void GameManager::Follow(engine::Transform* followed, float height, float distance) {
  if (!race::Exists(mainCamera)) return;
  auto* follow = mainCamera->GetComponent<kits::CameraFollow>();
  if (!follow) return;
  follow->SetEnabled(true);
  follow->height = height;
  follow->distance = distance;
  follow->target = followed;
}

void GameManager::FollowHeight(float height) {
  if (!race::Exists(mainCamera)) return;
  if (auto* follow = mainCamera->GetComponent<kits::CameraFollow>()) follow->height = height;
}

}  // namespace race
