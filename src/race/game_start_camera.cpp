/*
 * Runs the opening of a race as one coroutine. Start launches it with a full intro, while
 * SkipClick cancels it and launches it again with none. The coroutine waits out val, places the
 * camera, has the GameManager show a popup, steps through the four pictures and ends by calling
 * StartGame.
 */
#include "race/game_start_camera.h"

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/audio_manager.h"
#include "progress/game_data.h"
#include "race/game_manager.h"
#include "race/scene_object.h"

namespace race {

namespace {
constexpr int kIntroSeconds = 8;
constexpr int kCountdownSound = 0;
constexpr std::string_view kTutorialPanel = "TutorialPanel";
}  // namespace

void GameStartCamera::Describe(engine::Description<GameStartCamera>& d) {
  using T = GameStartCamera;
  d.Field("count3", &T::count3);
  d.Field("count2", &T::count2);
  d.Field("count1", &T::count1);
  d.Field("go", &T::go);
  d.Field("skipButton", &T::skipButton);
  d.Field("val", &T::val);
  d.Field("scale", &T::scale);
  d.Op("StartCountDown", &T::BeginCountDown);
  d.Op("SkipClick", &T::SkipClick);
}

void GameStartCamera::Awake() {
  val = kIntroSeconds;
}

void GameStartCamera::Start() {
  val = kIntroSeconds;
  BeginCountDown();
}

void GameStartCamera::SkipClick() {
  val = 0;
  // The old run has to stop first, or it would go on beside the new one and call StartGame a
  // second time.
  StopAllCoroutines();
  BeginCountDown();
}

void GameStartCamera::BeginCountDown() {
  StartCoroutine(StartCountDown());
}

void GameStartCamera::ShowOnly(engine::GameObject* picture) {
  // Passing null hides all four; an empty field then matches null too, but SetShown passes over
  // it.
  for (engine::GameObject* p : {count3, count2, count1, go}) race::SetShown(p, p == picture);
}

engine::Coroutine GameStartCamera::StartCountDown() {
  // A skipped intro goes on in the same moment, not a frame later.
  if (val > 0) co_await engine::WaitForSeconds(static_cast<float>(val));

  GameManager* manager = GameManager::_instance;
  // Hidden before the popup, since a later skip would run the whole sequence again.
  race::SetShown(skipButton, false);
  if (manager) race::SetShown(manager->allControls, true);
  // With scale 2 the position becomes (0.24, 5.08, -9.76); the angles stay as they are.
  transform()->SetPosition(kStartPosition * scale);
  transform()->SetEulerAngles(kStartEulerAngles);

  // The help picture comes once, before the first race of level 1; it counts as seen as soon
  // as it shows.
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  if (!manager) {
    engine::LogWarning("GameStartCamera: no race controller; the countdown runs without popups");
  } else if (GameManager::RacedLevel() == 1 && store.GetInt(kTutorialPanel, 0) == 0) {
    manager->ShowHelp();
    store.SetInt(kTutorialPanel, 1);
  } else {
    manager->ShowWatchVideo();
  }
  // Ends only once the popup has let the clock run again.
  co_await engine::WaitForSeconds(0.1f);

  ShowOnly(count3);
  if (progress::AudioManager::_instance)
    progress::AudioManager::_instance->PlaySound(kCountdownSound);
  co_await engine::WaitForSeconds(1.0f);
  ShowOnly(count2);
  co_await engine::WaitForSeconds(1.0f);
  ShowOnly(count1);
  co_await engine::WaitForSeconds(1.0f);
  ShowOnly(go);
  co_await engine::WaitForSeconds(0.5f);
  ShowOnly(nullptr);
  // Read afresh, because manager was fetched before at least 3.6 s of waits.
  if (GameManager::_instance) GameManager::_instance->StartGame();
}

}  // namespace race
