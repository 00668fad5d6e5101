#pragma once
// The race controller: turns the stored bike and level into a race and carries it to its end.
//
// Created: activates the chosen bike and level and places the bike. First run: holds the bike
// through the intro, starts the race music and the leader reminders. Before the race it runs
// the help picture and the boost offer (the start camera drives them); during it, it shows who
// leads; a finish report decides the outcome and opens a result page 2 s later; a crash opens
// the level-failed page at once. Pause, the back key, retry and home are handled here too.
//
// Every delay is in game time, so a pending finish step waits while the game is paused.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "kits/bike/bike_control.h"
#include "progress/audio_manager.h"

namespace race {

class GameManager : public engine::Behaviour {
  DV_BEHAVIOUR(GameManager, engine::Behaviour)
 public:
  static void Describe(engine::Description<GameManager>& d);

  // Set when the controller is created (the trains use it) and when it first runs (the
  // sensors and the start camera use that one).
  static GameManager* instance;
  static GameManager* _instance;

  // The number of the level this race runs, which every page pays, unlocks and reports by: the
  // stored "selectedLevel" when it names a level of the scene, else level 1. Without a race
  // controller, the stored number when it is one of the levels the progress is laid out for.
  // 0 when no level is raced.
  static int RacedLevel();

  // "Bike" or "Train".
  std::string firstPlayer = "Bike";
  // "bike" or "train", written by the finish trigger just before it calls CheckFinish.
  std::string finishedPlayer;
  bool isLevelFailed = false;
  bool isLevelComplete = false;

  engine::Ref<engine::Transform> target;
  engine::Ref<kits::BikeControl> bikeScript;
  // Index = level number - 1 and "selectedCar" - 1. All inactive until the set-up.
  std::vector<engine::Ref<engine::GameObject>> allLevels;
  std::vector<engine::Ref<engine::GameObject>> allBikes;
  engine::Ref<engine::Transform> bikeOtherSidePose;  // level 5
  engine::Ref<engine::Transform> bikeLevel8Pose;
  engine::Ref<engine::GameObject> mainCam;     // found by the name "Main Camera"
  engine::Ref<engine::GameObject> mainCamera;  // chase camera and camera follow
  engine::Ref<engine::GameObject> controls;
  engine::Ref<engine::GameObject> allControls;
  engine::Ref<engine::GameObject> miniMapCam;
  engine::Ref<engine::GameObject> miniCam;
  engine::Ref<engine::GameObject> trainCam;
  engine::Ref<engine::GameObject> watchVideoPopUp;
  engine::Ref<engine::GameObject> helpImage;
  engine::Ref<engine::GameObject> pausePage;
  engine::Ref<engine::GameObject> winPopUp;
  engine::Ref<engine::GameObject> loosePopUp;
  engine::Ref<engine::GameObject> levelCompletePage;
  engine::Ref<engine::GameObject> levelFailedPage;
  engine::Ref<engine::GameObject> levelCompleteParticle;
  engine::Ref<engine::GameObject> overTakeText;
  engine::Ref<engine::GameObject> trainOverTakeTxt;
  engine::Ref<engine::GameObject> bikeOverTakeTxt;
  engine::Ref<engine::Text> whichLeveltext;
  engine::Ref<progress::AudioManager> audioManager;

  // Before the race.
  void CheckCountDown();
  void ShowWatchVideo();
  void ShowHelp();
  void CloseHelp();
  void SkipWatchVideo();
  void WatchVideoForNitro();
  void RewardAdd();
  void StartGame();
  void SkipClick();

  // Who leads.
  void ShowTrainOverTake();
  void ShowBikeOverTake();
  void HideTrainOverTake();
  void HideBikeOverTake();
  void ShowWarning();

  // The finish.
  void CheckFinish();
  void SetCamera();
  void ShowLevelFailed();
  void ShowLevelComplete();

  // Pause and leaving.
  void PauseGame();
  void ResumeGame();
  void Retry();
  void Home();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ActivateChoice();
  void SetBikeInput(bool enabled);
  void SetBoostPower(float power);
  void SetChaseCamera(engine::GameObject* camera, bool enabled);
  void Follow(engine::Transform* followed, float height, float distance);
  void FollowHeight(float height);
  void FollowOn();
  void HideBike();
  void PlayResultMusic(int track);
  void LeaveFor(std::string_view scene);

  int racedLevel_ = 0;
};

}  // namespace race
