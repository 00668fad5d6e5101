/*
 * Turns the stored bike and level into a running race and handles the steps before it, pausing and
 * leaving. Awake chooses and activates the objects, Start finds the bike's controller and
 * schedules the timed calls, and Update maps the back key to pause and resume. The help picture,
 * the boost offer and the pause page stop the game through a time scale of 0, so every way out of
 * them has to end in setting it back to 1.
 */
#include "race/game_manager.h"

#include <cstddef>

#include "engine/audio/audio_source.h"
#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "frontend/loading/go_through_loading.h"
#include "frontend/loading/scene_names.h"
#include "kits/camera/chase_camera.h"
#include "monetisation/ad_manager.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "race/ai_train_speed.h"
#include "race/scene_object.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace race {

GameManager* GameManager::instance = nullptr;
GameManager* GameManager::_instance = nullptr;

namespace {

using engine::GameObject;
using engine::Time;

// The list entry of the 1-based choice stored under `key`. A stored value outside the list (a
// damaged store, or a scene with fewer entries than the front end offers) races the first entry
// instead.
int ChosenIndex(std::string_view key, std::size_t count, const char* what) {
  // With an empty list there is no first entry to fall back on; -1 tells the caller to activate
  // nothing.
  if (count == 0) {
    engine::LogError("GameManager: the scene has no {} to race", what);
    return -1;
  }
  const platform::PreferenceStore& store = platform::PreferenceStore::Current();
  const int number = store.GetInt(key, 0);
  // Stored numbers count from 1: with 5 entries, 3 gives index 2, while 0, a missing value or 6
  // falls through to the warning and index 0.
  if (number >= 1 && static_cast<std::size_t>(number) <= count) return number - 1;
  engine::LogWarning(
      "GameManager: stored \"{}\" ({}) is outside the {} {} of this scene; racing the first", key,
      store.DescribeStored(key), count, what);
  return 0;
}

// Prefers a controller on the bike object itself, then searches its children; a null bike gives a
// null controller.
kits::BikeControl* ControllerOf(engine::Transform* bike) {
  if (!bike) return nullptr;
  GameObject* o = bike->gameObject();
  if (auto* c = o->GetComponent<kits::BikeControl>()) return c;
  return o->GetComponentInChildren<kits::BikeControl>(true);
}

// Counts the race scenes, so a reward that arrives after its race has gone is not given to the
// next one.
int raceCount = 0;

}  // namespace

void GameManager::Describe(engine::Description<GameManager>& d) {
  using T = GameManager;
  d.Static("instance", &T::instance);
  d.Static("_instance", &T::_instance);
  d.Field("firstPlayer", &T::firstPlayer);
  d.Field("finishedPlayer", &T::finishedPlayer);
  d.Field("isLevelFailed", &T::isLevelFailed);
  d.Field("isLevelComplete", &T::isLevelComplete);
  d.Field("target", &T::target);
  d.Field("bikeScript", &T::bikeScript);
  d.Field("allLevels", &T::allLevels);
  d.Field("allBikes", &T::allBikes);
  d.Field("bikeOtherSidePose", &T::bikeOtherSidePose);
  d.Field("bikeLevel8Pose", &T::bikeLevel8Pose);
  d.Field("mainCam", &T::mainCam);
  d.Field("mainCamera", &T::mainCamera);
  d.Field("controls", &T::controls);
  d.Field("allControls", &T::allControls);
  d.Field("miniMapCam", &T::miniMapCam);
  d.Field("miniCam", &T::miniCam);
  d.Field("trainCam", &T::trainCam);
  d.Field("watchVideoPopUp", &T::watchVideoPopUp);
  d.Field("helpImage", &T::helpImage);
  d.Field("pausePage", &T::pausePage);
  d.Field("winPopUp", &T::winPopUp);
  d.Field("loosePopUp", &T::loosePopUp);
  d.Field("levelCompletePage", &T::levelCompletePage);
  d.Field("levelFailedPage", &T::levelFailedPage);
  d.Field("levelCompleteParticle", &T::levelCompleteParticle);
  d.Field("overTakeText", &T::overTakeText);
  d.Field("trainOverTakeTxt", &T::trainOverTakeTxt);
  d.Field("bikeOverTakeTxt", &T::bikeOverTakeTxt);
  d.Field("whichLeveltext", &T::whichLeveltext);
  d.Field("audioManager", &T::audioManager);
  // Invoke and InvokeRepeating name their methods by string, so a name changed here must change
  // there too; the compiler will not notice a mismatch.
  d.Op("CheckCountDown", &T::CheckCountDown);
  d.Op("ShowWatchVideo", &T::ShowWatchVideo);
  d.Op("ShowHelp", &T::ShowHelp);
  d.Op("CloseHelp", &T::CloseHelp);
  d.Op("SkipWatchVideo", &T::SkipWatchVideo);
  d.Op("WatchVideoForNitro", &T::WatchVideoForNitro);
  d.Op("RewardAdd", &T::RewardAdd);
  d.Op("StartGame", &T::StartGame);
  d.Op("SkipClick", &T::SkipClick);
  d.Op("ShowTrainOverTake", &T::ShowTrainOverTake);
  d.Op("ShowBikeOverTake", &T::ShowBikeOverTake);
  d.Op("HideTrainOverTake", &T::HideTrainOverTake);
  d.Op("HideBikeOverTake", &T::HideBikeOverTake);
  d.Op("ShowWarning", &T::ShowWarning);
  d.Op("CheckFinish", &T::CheckFinish);
  d.Op("SetCamera", &T::SetCamera);
  d.Op("ShowLevelFailed", &T::ShowLevelFailed);
  d.Op("ShowLevelComplete", &T::ShowLevelComplete);
  d.Op("PauseGame", &T::PauseGame);
  d.Op("ResumeGame", &T::ResumeGame);
  d.Op("Retry", &T::Retry);
  d.Op("Home", &T::Home);
}

void GameManager::Awake() {
  instance = this;
  ++raceCount;
  mainCam = GameObject::Find("Main Camera");
  if (!mainCam)
    engine::LogWarning("GameManager: no object named \"Main Camera\" in the race scene");
  race::SetShown(miniMapCam, true);
  ActivateChoice();
}

void GameManager::ActivateChoice() {
  const int bikeIndex = ChosenIndex(progress::GameData::selectedCar, allBikes.size(), "bikes");
  const int levelIndex = ChosenIndex(progress::GameData::selectedLevel, allLevels.size(), "levels");
  // Taken from the checked index, not from the store, so it matches the level really activated: a
  // stored 99 in a scene of 10 levels gives 1, and an empty list gives 0.
  racedLevel_ = levelIndex + 1;

  GameObject* bike = bikeIndex >= 0 ? allBikes[static_cast<std::size_t>(bikeIndex)] : nullptr;
  if (race::Exists(bike)) {
    bike->SetActive(true);
    target = &bike->transform();
  } else if (bikeIndex >= 0) {
    engine::LogError("GameManager: bike {} of the scene is missing", bikeIndex + 1);
  }
  GameObject* level = levelIndex >= 0 ? allLevels[static_cast<std::size_t>(levelIndex)] : nullptr;
  if (race::Exists(level)) {
    level->SetActive(true);
  } else if (levelIndex >= 0) {
    engine::LogError("GameManager: level {} of the scene is missing", levelIndex + 1);
  }

  // Two levels start the bike elsewhere; it keeps its rotation.
  engine::Transform* start = racedLevel_ == 5   ? bikeOtherSidePose
                             : racedLevel_ == 8 ? bikeLevel8Pose
                                                : nullptr;
  // Has to follow the bike's activation above, which sets target. For other levels start is null
  // and the bike stays where the scene placed it.
  if (target && start) target->SetPosition(start->position());
}

int GameManager::RacedLevel() {
  if (instance) return instance->racedLevel_;
  // No race controller, so no level list to check against: the levels the progress is laid
  // out for are what a number can name.
  const platform::PreferenceStore& store = platform::PreferenceStore::Current();
  const int stored = store.GetInt(progress::GameData::selectedLevel, 0);
  if (stored >= 1 && stored <= progress::GameData::totalLevels) return stored;
  engine::LogWarning("stored \"{}\" ({}) names no level and no race controller chose one",
                     progress::GameData::selectedLevel,
                     store.DescribeStored(progress::GameData::selectedLevel));
  return 0;
}

void GameManager::Start() {
  // Stays null when there is no bike; the input and boost helpers check for that and then do
  // nothing.
  bikeScript = ControllerOf(target);
  if (target && !bikeScript) engine::LogError("GameManager: the raced bike has no bike controller");
  _instance = this;
  Invoke("CheckCountDown", 0.1f);
  if (auto* ads = monetisation::AdManager::instance)
    ads->RunActions(monetisation::AdManager::PageType::InGame,
                    progress::GameData::GetSelectedLevel(), 0);
  if (audioManager) {
    audioManager->PlayMusic(0);
  } else {
    engine::LogWarning("GameManager: no sound manager set; the race plays no music");
  }
  // The first reminder comes after 5 s and the next ones every 7 s, so at 5, 12, 19 and so on.
  InvokeRepeating("ShowWarning", 5.0f, 7.0f);
}

void GameManager::OnDestroy() {
  // Each static is cleared only while it still points here, so a controller that has already taken
  // over keeps its place.
  if (instance == this) instance = nullptr;
  if (_instance == this) _instance = nullptr;
}

void GameManager::Update() {
  // The order of the tests decides what the key means: an open pause page is closed first, a
  // result page only makes sure the clock runs, a popup ignores the key, and only a plain race
  // gets paused.
  if (!engine::Input::GetBackKeyDown()) return;
  if (race::IsShown(pausePage)) {
    ResumeGame();
  } else if (race::IsShown(levelCompletePage) || race::IsShown(levelFailedPage)) {
    race::SetShown(pausePage, false);
    Time::SetTimeScale(1.0f);
  } else if (race::IsShown(watchVideoPopUp) || race::IsShown(helpImage)) {
    // The popup holds the race still and has its own buttons. The help picture counts too: a
    // pause and resume over it would start the clock while it is still up.
  } else {
    race::SetShown(pausePage, true);
    Time::SetTimeScale(0.0f);
  }
}

// --- Before the race.

void GameManager::CheckCountDown() {
  // Does no counting: it only locks the bike's input, which StartGame unlocks.
  SetBikeInput(false);
}

void GameManager::ShowWatchVideo() {
  // Input is locked as well as the clock stopped, because closing the offer restarts the clock
  // while the bike must wait for StartGame.
  SetBikeInput(false);
  race::SetShown(watchVideoPopUp, true);
  Time::SetTimeScale(0.0f);
}

void GameManager::ShowHelp() {
  race::SetShown(helpImage, true);
  Time::SetTimeScale(0.0f);
}

void GameManager::CloseHelp() {
  race::SetShown(helpImage, false);
  // The clock stays at 0 from the help picture into the offer, so the race does not move between
  // the two.
  ShowWatchVideo();
}

void GameManager::SkipWatchVideo() {
  // Restarts the clock but leaves input locked; declining the video means an empty boost, where
  // RewardAdd gives 100.
  Time::SetTimeScale(1.0f);
  race::SetShown(watchVideoPopUp, false);
  SetBoostPower(0.0f);
}

void GameManager::WatchVideoForNitro() {
  auto* ads = services::DovEdozizEvedazo::instance;
  // Without a bridge the popup stays up and the clock stays stopped, until SkipWatchVideo or
  // StartGame closes it.
  if (!ads) {
    engine::LogWarning("GameManager: no ad bridge in this run; no video for the boost");
    return;
  }
  // The reward may come after this race has been left; only this race takes it.
  const int race = raceCount;
  // The callback captures the race number, not this object, which may be destroyed by the time it
  // runs. A video asked for in race 3 that pays out during race 4 finds the numbers unequal and
  // gives nothing.
  ads->ShowRewardedAd([race] {
    if (GameManager::instance && raceCount == race) GameManager::instance->RewardAdd();
  });
}

void GameManager::RewardAdd() {
  Time::SetTimeScale(1.0f);
  race::SetShown(watchVideoPopUp, false);
  SetBoostPower(100.0f);
}

void GameManager::StartGame() {
  // Undoes everything the earlier steps held back: input, popup and clock, whichever of them were
  // in force.
  SetBikeInput(true);
  SetChaseCamera(mainCam, true);
  race::SetShown(watchVideoPopUp, false);
  Time::SetTimeScale(1.0f);
}

void GameManager::SkipClick() {
  if (AiTrainSpeed::instance) {
    AiTrainSpeed::instance->SkipClick();
  } else {
    engine::LogWarning("GameManager: no train speed control; the skip leaves the train as it is");
  }
  // Each level keeps its intro as its last child.
  for (GameObject* level : allLevels) {
    // The loop covers every level, not just the raced one. A level without children is passed
    // over, since its last child would be index -1.
    if (!race::Exists(level) || level->transform().childCount() == 0) continue;
    level->transform()
        .GetChild(level->transform().childCount() - 1)
        ->gameObject()
        ->SetActive(false);
  }
}

// --- Pause and leaving.

void GameManager::PauseGame() {
  race::SetShown(controls, false);
  race::SetShown(miniCam, false);
  // Muting the listener silences all sources at once, with no need to remember which were playing.
  engine::AudioListener::SetVolume(0.0f);
  race::SetShown(pausePage, true);
  Time::SetTimeScale(0.0f);
}

void GameManager::ResumeGame() {
  // Also ends a pause opened by the back key, which left the controls, the mini camera and the
  // sound alone.
  Time::SetTimeScale(1.0f);
  engine::AudioListener::SetVolume(1.0f);
  race::SetShown(pausePage, false);
  race::SetShown(controls, true);
  race::SetShown(miniCam, true);
}

void GameManager::Retry() {
  LeaveFor(frontend::scene_name::kInGameNew);
}
void GameManager::Home() {
  LeaveFor(frontend::scene_name::kMenu);
}

void GameManager::LeaveFor(std::string_view scene) {
  // Time scale and listener volume belong to the engine, not to the scene. Leaving from the pause
  // page without resetting them would carry a stopped clock and silence into the next scene.
  Time::SetTimeScale(1.0f);
  engine::AudioListener::SetVolume(1.0f);
  // The ad is optional: without a bridge the scene change below still happens.
  if (auto* ads = services::DovEdozizEvedazo::instance) {
    ads->ShowInterstitial();
  } else {
    engine::LogWarning("GameManager: no ad bridge in this run; no interstitial");
  }
  frontend::GoThroughLoading(std::string(scene));
}

// --- The bike and the cameras.

void GameManager::SetBikeInput(bool enabled) {
  if (bikeScript) bikeScript->inputEnabled = enabled;
}

void GameManager::SetBoostPower(float power) {
  if (bikeScript) bikeScript->boostPower = power;
}

void GameManager::SetChaseCamera(GameObject* camera, bool enabled) {
  if (!race::Exists(camera)) return;
  // A camera object without a chase camera is left alone.
  if (auto* chase = camera->GetComponent<kits::ChaseCamera>()) chase->SetEnabled(enabled);
}

}  // namespace race
