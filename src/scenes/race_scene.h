#pragma once
// The race scene, built under both race scene names ("InGameNew" from the garage and retry,
// "InGame" from the result pages' replay): the race controller wired to twenty levels, fifteen
// bikes, four rival trains, the cameras, the sound and the canvas.
//
//   GameManager      the race controller (and a pause toggle for leaving the application)
//   Sun, RenderSettings
//   Sound            AudioManager: race, level-complete and level-failed music; countdown beep
//   Main Camera      Camera, ChaseCamera, CameraFollow, GameStartCamera, CameraRig
//   MiniMap          the minimap camera (see mini_map_view.h)
//   TrainCam         the small train view
//   Bikes            Bike1 .. Bike15, inactive
//   RivalTrains      AllAiTrains; Train0 .. Train3, inactive
//   Levels           Level1 .. Level20 (RaceLevel), inactive, each with its Intro last
//   BikeOtherSidePose, BikeLevel8Pose
//   RaceCanvas       the HUD and pages (see race_hud.h)
//   Autopilot        the riding bot, off unless asked for

namespace scenes {

// How far behind the start line the bike starts on level 8, chasing the train.
inline constexpr float kChaseStartBack = 300.0f;

void BuildRaceScene();

}  // namespace scenes
