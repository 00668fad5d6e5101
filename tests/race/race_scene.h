#pragma once
// A small race scene on a fresh engine and a fresh install, wired as a scene builder would:
// a race controller with its pages and popups, real bikes of the motorbike kit on a ground
// slab, the camera with the chase camera and the follow camera, a sound manager with the three
// race tracks and the countdown sound, and, when asked, the four rival trains on their own
// tracks far from the bikes and the start camera on the race camera.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "kits/bike/bike_builder.h"
#include "kits/bike/bike_control.h"
#include "kits/camera/camera_follow.h"
#include "kits/camera/chase_camera.h"
#include "kits/rail/cart.h"
#include "kits/rail/track.h"
#include "kits/rail/train_builder.h"
#include "kits/world_scale.h"
#include "platform/prefs/preference_store.h"
#include "progress/audio_manager.h"
#include "progress/progress_test_support.h"
#include "race/ai_train.h"
#include "race/ai_train_speed.h"
#include "race/all_ai_trains.h"
#include "race/bike_race_hooks.h"
#include "race/game_manager.h"
#include "race/game_start_camera.h"
#include "race/train_race_hooks.h"
#include "support/engine_test.h"

namespace race_test {

using engine::GameObject;
using engine::Vec3;

inline constexpr double kFrame = 0.02;

// A fresh install and the log lines a test caused, as the progress tests have them.
using progress_test::FreshInstall;
using progress_test::LogCapture;

inline engine::AudioClipPtr TestClip(const std::string& name) {
  return engine::AudioClip::Create(name, 1000, 1, std::vector<float>(4000, 0.25f));
}

struct RaceOptions {
  int levels = 10;
  int bikes = 2;
  bool trains = false;
  bool startCamera = false;
};

// Set up before the race's engine and put back after it has gone.
struct RaceInstall {
  LogCapture log;
  FreshInstall install;
};

struct RaceWorld : RaceInstall, dravolin_test::TestEngine {
  RaceWorld() : TestEngine(kFrame) {}

  // Stores the choice and builds the scene "InGameNew"; `extra` adds to it after everything
  // else. Scenes to leave for are added before, with AddMarkerScene.
  void Build(int level, int bike, RaceOptions options = {}, std::function<void()> extra = {}) {
    install.store().SetInt("selectedLevel", level);
    install.store().SetInt("selectedCar", bike);
    Open(options, std::move(extra));
  }
  // The same on the choice the store already holds.
  void Open(RaceOptions options = {}, std::function<void()> extra = {}) {
    engine.scenes().AddScene("InGameNew", [this, options, extra] { BuildScene(options, extra); });
    engine.LoadSceneNow("InGameNew");
  }
  // A scene holding one object named `name` + "Root".
  void AddMarkerScene(const std::string& name) {
    engine.scenes().AddScene(name, [name] { GameObject::Create(name + "Root"); });
  }

  void BuildScene(const RaceOptions& options, const std::function<void()>& extra) {
    kits::ApplyWorldScale();
    auto* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3(0.0f, -5.0f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vec3(20000.0f, 10.0f, 20000.0f));

    camera = GameObject::Create("Main Camera");
    chase = camera->AddComponent<kits::ChaseCamera>();
    chase->SetEnabled(false);
    follow = camera->AddComponent<kits::CameraFollow>();
    follow->SetEnabled(false);
    if (options.startCamera) startCamera = camera->AddComponent<race::GameStartCamera>();

    auto* sound = GameObject::Create("Audio");
    audio = sound->AddComponent<progress::AudioManager>();
    for (const char* name : {"RaceMusic", "LevelCompleteMusic", "LevelFailedMusic"}) {
      auto* o = GameObject::Create(name, &sound->transform());
      auto* s = o->AddComponent<engine::AudioSource>();
      s->clip = TestClip(name);
      s->loop = true;
      audio->musicArray.push_back(o);
    }
    auto* countdown = GameObject::Create("Countdown", &sound->transform());
    countdown->AddComponent<engine::AudioSource>()->clip = TestClip("Countdown");
    audio->soundArray.push_back(countdown);

    auto* managerObject = GameObject::Create("GameManager");
    manager = managerObject->AddComponent<race::GameManager>();
    manager->mainCamera = camera;
    manager->audioManager = audio;
    for (int i = 0; i < options.bikes; ++i) {
      kits::BikeSpec spec;
      spec.name = "Bike" + std::to_string(i + 1);
      // Facing +X, so a test can tell that a move keeps the rotation.
      kits::BikeControl* b = kits::BuildBike(spec, Vec3(100.0f * static_cast<float>(i), 0.0f, 0.0f),
                                             glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
      b->gameObject()->SetTag("PlayerBike");
      b->gameObject()->AddComponent<race::BikeRaceHooks>();
      b->gameObject()->SetActive(false);
      manager->allBikes.push_back(b->gameObject());
    }
    for (int i = 0; i < options.levels; ++i) {
      auto* level = GameObject::Create("Level" + std::to_string(i + 1));
      GameObject::Create("Road", &level->transform());
      GameObject::Create("Intro", &level->transform());
      level->SetActive(false);
      manager->allLevels.push_back(level);
    }
    auto* other = GameObject::Create("BikeOtherSidePose");
    other->transform().SetPosition(Vec3(600.0f, 0.0f, 40.0f));
    manager->bikeOtherSidePose = &other->transform();
    auto* pose8 = GameObject::Create("BikeLevel8Pose");
    pose8->transform().SetPosition(Vec3(-600.0f, 0.0f, 80.0f));
    manager->bikeLevel8Pose = &pose8->transform();

    auto page = [](const char* name, bool shown, GameObject* parent = nullptr) {
      auto* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
      o->SetActive(shown);
      return o;
    };
    manager->controls = page("Controls", true);
    manager->allControls = page("AllControls", false);
    manager->miniMapCam = page("MiniMapCam", false);
    manager->miniCam = page("MiniCam", true);
    manager->trainCam = page("TrainCam", true);
    manager->watchVideoPopUp = page("WatchVideoPopUp", false);
    manager->helpImage = page("HelpImage", false);
    manager->pausePage = page("PausePage", false);
    manager->winPopUp = page("WinPopUp", false);
    manager->loosePopUp = page("LoosePopUp", false);
    manager->levelCompletePage = page("LevelCompletePage", false);
    manager->levelFailedPage = page("LevelFailedPage", false);
    manager->levelCompleteParticle = page("LevelCompleteParticle", false);
    manager->overTakeText = page("OverTakeText", true);
    manager->trainOverTakeTxt = page("TrainOverTake", false, manager->overTakeText);
    manager->bikeOverTakeTxt = page("BikeOverTake", false, manager->overTakeText);
    manager->whichLeveltext = GameObject::Create("LevelText")->AddComponent<engine::Text>();

    if (startCamera) {
      startCamera->count3 = page("Count3", false);
      startCamera->count2 = page("Count2", false);
      startCamera->count1 = page("Count1", false);
      startCamera->go = page("Go", false);
      startCamera->skipButton = page("SkipButton", true);
    }
    if (options.trains) BuildTrains();
    if (extra) extra();
  }

  // Four trains, each on its own straight track, 2000 units apart and far from the bikes.
  void BuildTrains() {
    auto* all = GameObject::Create("AllAiTrains");
    // Far from the bikes: a car may wait where it was built until its first physics step.
    all->transform().SetPosition(Vec3(3000.0f, 0.0f, -3000.0f));
    trains = all->AddComponent<race::AllAiTrains>();
    for (int i = 0; i < 4; ++i) {
      auto* trackObject = GameObject::Create("Track" + std::to_string(i));
      trackObject->transform().SetPosition(
          Vec3(3000.0f + 2000.0f * static_cast<float>(i), 0.0f, 0.0f));
      auto* track = trackObject->AddComponent<kits::Track>();
      for (int s = 0; s < 2; ++s) {
        auto* segment = GameObject::Create("Segment", &trackObject->transform())
                            ->AddComponent<kits::TrackSegment>();
        segment->length = 5000.0f;
        // Scene settings the train must not keep under it while held.
        segment->driveTargetSpeed = 150.0f;
        segment->driveMaxForce = 150.0f;
      }
      auto* train = GameObject::Create("Train" + std::to_string(i), &all->transform());
      train->AddComponent<race::AiTrainSpeed>();
      auto* ai = train->AddComponent<race::AiTrain>();
      kits::TrainSpec spec;
      spec.cars = 2;
      kits::Cart* loco = kits::BuildTrain(spec, track, 1000.0f, &train->transform());
      for (kits::Cart* car : train->GetComponentsInChildren<kits::Cart>(true))
        car->gameObject()->SetTag("AiTrain");
      train->AddComponent<race::TrainRaceHooks>();
      auto* marker = GameObject::Create("trainTrigger", loco->transform());
      marker->transform().SetLocalPosition(Vec3(10.0f, 5.0f, 60.0f));
      ai->trainTrigger = marker;
      train->SetActive(false);
      trains->allAiTrains.push_back(train);
      locomotives.push_back(loco);
    }
  }

  void Frame() { Frames(1); }
  double GameTime() const { return engine::Time::state().time; }
  // Frames until game time reaches `t`; a frozen clock gives up after a few frames.
  void RunUntil(double t) {
    for (int guard = 0; GameTime() < t - 1e-9 && guard < 100000; ++guard) {
      const double before = GameTime();
      Frame();
      if (GameTime() == before && guard > 10) return;
    }
  }
  // Down in one frame, up in the next.
  void PressBack() {
    engine::Input::SetKeyState(engine::Key::Escape, true);
    Frame();
    engine::Input::SetKeyState(engine::Key::Escape, false);
    Frame();
  }
  int PlaysOf(const std::string& clip) const {
    int n = 0;
    for (const auto& r : engine::AudioSystem::Current().playLog()) n += r.clip == clip ? 1 : 0;
    return n;
  }
  // Sounds started on sources whose object path ends with `object`.
  int PlaysOn(const std::string& object) const {
    int n = 0;
    for (const auto& r : engine::AudioSystem::Current().playLog()) {
      n += r.object.size() >= object.size() &&
                   r.object.compare(r.object.size() - object.size(), object.size(), object) == 0
               ? 1
               : 0;
    }
    return n;
  }
  GameObject* Bike(int n) const { return manager->allBikes[static_cast<std::size_t>(n - 1)]; }
  GameObject* Level(int n) const { return manager->allLevels[static_cast<std::size_t>(n - 1)]; }
  kits::TrackSegment* SegmentUnder(int train) const {
    return locomotives[static_cast<std::size_t>(train)]->CurrentSegment();
  }

  GameObject* camera = nullptr;
  kits::ChaseCamera* chase = nullptr;
  kits::CameraFollow* follow = nullptr;
  race::GameStartCamera* startCamera = nullptr;
  progress::AudioManager* audio = nullptr;
  race::GameManager* manager = nullptr;
  race::AllAiTrains* trains = nullptr;
  std::vector<kits::Cart*> locomotives;
};

struct RaceScene : ::testing::Test, RaceWorld {};

}  // namespace race_test
