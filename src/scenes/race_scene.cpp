/*
 * Assembles the race scene as a tree of game objects and wires them to one race controller.
 * BuildRaceScene creates the controller first, then the sound, cameras, bikes, trains and levels,
 * filling the controller's fields and lists as it goes. The canvas follows, because its buttons
 * are bound to the controller and the start camera, which in turn take their canvas objects from
 * the returned RaceHud. The order matters: the levels take the finished train list, and the
 * alternative start poses are measured from the first bike.
 */
#include "scenes/race_scene.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "kits/camera/camera_follow.h"
#include "kits/camera/chase_camera.h"
#include "kits/world_scale.h"
#include "progress/audio_manager.h"
#include "race/all_ai_trains.h"
#include "race/camera_rig.h"
#include "race/game_manager.h"
#include "race/game_start_camera.h"
#include "race/pause_game.h"
#include "scenes/bike_table.h"
#include "scenes/level_table.h"
#include "scenes/mini_map_view.h"
#include "scenes/race_bike.h"
#include "scenes/race_hud.h"
#include "scenes/rival_train.h"
#include "scenes/world/intro_fly_past.h"
#include "scenes/world/race_autopilot.h"
#include "scenes/world/race_level.h"
#include "scenes/world/route_plan.h"
#include "scenes/world/train_cam_rig.h"

namespace scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

// In world units, not metres. The race camera and the intro cameras share it, so the view reaches
// equally far when one takes over from the other.
constexpr float kViewDistance = 9000.0f;

// Each clip gets a child object with its own AudioSource. The lambda returns that object, not the
// source, because the manager's arrays are filled with objects.
progress::AudioManager* Sound() {
  GameObject* sound = GameObject::Create("Sound");
  auto* manager = sound->AddComponent<progress::AudioManager>();
  auto source = [sound](const char* name, engine::AudioClipPtr clip, bool loop) {
    GameObject* o = GameObject::Create(name, &sound->transform());
    auto* s = o->AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return o;
  };
  // Position tells the clips apart: 0 is the race loop, 1 level complete, 2 level failed. Only the
  // race loop repeats; the other two end by themselves.
  manager->musicArray = {source("RaceMusic", engine::synth::RaceLoop(), true),
                         source("LevelCompleteMusic", engine::synth::LevelComplete(), false),
                         source("LevelFailedMusic", engine::synth::LevelFailed(), false)};
  manager->soundArray = {source("CountdownSound", engine::synth::CountdownBeep(), false)};
  return manager;
}

// The camera carries several drivers. ChaseCamera and CameraFollow start disabled so that they do
// not move it against GameStartCamera, which is left enabled.
GameObject* MainCamera() {
  GameObject* o = GameObject::Create("Main Camera");
  o->SetTag("MainCamera");
  // The constant is in metres, so it is scaled to world units; the angles need no such step.
  const Vec3 start = race::GameStartCamera::kStartPosition * kits::kUnitsPerMetre;
  o->transform().SetPosition(start);
  o->transform().SetEulerAngles(race::GameStartCamera::kStartEulerAngles);
  auto* camera = o->AddComponent<engine::Camera>();
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = kViewDistance;
  camera->cullingMask = kRaceViewMask;
  o->AddComponent<kits::ChaseCamera>()->SetEnabled(false);
  auto* follow = o->AddComponent<kits::CameraFollow>();
  follow->scale = kits::kUnitsPerMetre;  // the race's finish shots are written in metres
  follow->SetEnabled(false);
  o->AddComponent<race::GameStartCamera>()->scale = kits::kUnitsPerMetre;
  o->AddComponent<race::CameraRig>();
  return o;
}

GameObject* TrainCam() {
  GameObject* o = GameObject::Create("TrainCam");
  auto* camera = o->AddComponent<engine::Camera>();
  // Fractions of the screen: the view starts at 0.79 and is 0.2 wide, so it ends at 0.99, just
  // short of the right edge.
  camera->rect = engine::ViewportRect{0.79f, 0.6f, 0.2f, 0.26f};
  // Above the intro camera's depth of 10, so the thumbnail is drawn over the full-screen views.
  camera->depth = 15.0f;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = 2500.0f;  // a thumbnail: what lies beyond would be a pixel or two of fog
  camera->cullingMask = kRaceViewMask;
  o->AddComponent<TrainCamRig>();
  return o;
}

// The intro is a child of its level, so switching the level on or off takes the intro with it.
GameObject* Intro(engine::Transform* level) {
  GameObject* intro = GameObject::Create("Intro", level);
  auto* camera = intro->AddComponent<engine::Camera>();
  camera->depth = 10.0f;  // over the race camera while it plays
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = kViewDistance;
  camera->cullingMask = kRaceViewMask;
  intro->AddComponent<IntroFlyPast>()->seconds = 8.0f;
  return intro;
}

}  // namespace

void BuildRaceScene() {
  // Runs before any object is created, so the whole scene is built under one scale.
  kits::ApplyWorldScale();
  GameObject* controller = GameObject::Create("GameManager");
  auto* manager = controller->AddComponent<race::GameManager>();
  // Leaving the application finds the race paused on return.
  auto* pauseToggle = controller->AddComponent<race::PauseGame>();

  GameObject::Create("Sun")->AddComponent<engine::Light>();
  GameObject::Create("RenderSettings")->AddComponent<engine::RenderSettings>();
  manager->audioManager = Sound();

  GameObject* camera = MainCamera();
  manager->mainCamera = camera;
  const MiniMap map = BuildMiniMap();
  manager->miniMapCam = map.root;
  manager->miniCam = map.camera;
  manager->trainCam = TrainCam();

  GameObject* bikes = GameObject::Create("Bikes");
  for (const BikeEntry& entry : BikeTable()) {
    GameObject* bike = BuildRaceBike(entry, &bikes->transform());
    // The size is read before the push, so the first bike is Bike1 at index 0.
    bike->SetName("Bike" + std::to_string(manager->allBikes.size() + 1));
    manager->allBikes.push_back(bike);
  }

  GameObject* trainsRoot = GameObject::Create("RivalTrains");
  auto* trains = trainsRoot->AddComponent<race::AllAiTrains>();
  for (int i = 0; i < kTrainCount; ++i)
    trains->allAiTrains.push_back(BuildRivalTrain(i, &trainsRoot->transform()));

  GameObject* levels = GameObject::Create("Levels");
  const int levelCount = static_cast<int>(LevelTable().size());
  // Levels are numbered from 1 but stored from 0: level n is at index n - 1 of allLevels.
  for (int n = 1; n <= levelCount; ++n) {
    GameObject* level = GameObject::Create("Level" + std::to_string(n), &levels->transform());
    auto* race = level->AddComponent<RaceLevel>();
    race->levelNumber = n;
    // Takes the list as the train loop left it, so that loop has to run first.
    race->trains = trains->allAiTrains;
    Intro(&level->transform());
    level->SetActive(false);
    manager->allLevels.push_back(level);
  }

  // The two levels that start the bike elsewhere: across the rails, and behind the grid.
  const Vec3 grid = manager->allBikes.front()->transform().position();
  GameObject* otherSide = GameObject::Create("BikeOtherSidePose");
  // The difference of the two grid points is the step across the rails. Adding it to the first
  // bike's position keeps any offset that bike has from its own grid point. The bike table must
  // not be empty, since front() is read for this.
  otherSide->transform().SetPosition(grid + (StartGrid(-1) - StartGrid(1)));
  manager->bikeOtherSidePose = &otherSide->transform();
  GameObject* chase = GameObject::Create("BikeLevel8Pose");
  // Back means smaller z: a bike at z = 1000 would give a pose at z = 700.
  chase->transform().SetPosition(grid - Vec3(0.0f, 0.0f, kChaseStartBack));
  manager->bikeLevel8Pose = &chase->transform();

  auto* startCamera = camera->GetComponent<race::GameStartCamera>();
  // The struct holds plain pointers and owns nothing, so the objects stay in the scene after it
  // goes out of scope.
  const RaceHud hud = BuildRaceHud(manager, startCamera);
  manager->controls = hud.controls;
  manager->allControls = hud.allControls;
  manager->watchVideoPopUp = hud.watchVideoPopUp;
  manager->helpImage = hud.helpImage;
  manager->pausePage = hud.pausePage;
  manager->winPopUp = hud.winPopUp;
  manager->loosePopUp = hud.loosePopUp;
  manager->levelCompletePage = hud.levelCompletePage;
  manager->levelFailedPage = hud.levelFailedPage;
  manager->levelCompleteParticle = hud.levelCompleteParticle;
  manager->overTakeText = hud.overTakeText;
  manager->trainOverTakeTxt = hud.trainOverTakeTxt;
  manager->bikeOverTakeTxt = hud.bikeOverTakeTxt;
  manager->whichLeveltext = hud.levelText;
  startCamera->count3 = hud.count3;
  startCamera->count2 = hud.count2;
  startCamera->count1 = hud.count1;
  startCamera->go = hud.go;
  startCamera->skipButton = hud.skipButton;
  // The toggle and the controller share this one page, so both act on the same object.
  pauseToggle->pasuePanel = hud.pausePage;

  auto* pilot = GameObject::Create("Autopilot")->AddComponent<RaceAutopilot>();
  pilot->helpCloseButton = hud.helpCloseButton;
  pilot->skipVideoButton = hud.skipVideoButton;
  pilot->skipIntroButton = hud.skipIntroButton;
}

}  // namespace scenes
