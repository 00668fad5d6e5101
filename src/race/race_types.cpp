/*
 * Calls TypeOf once for each of sixteen race behaviours, in one function that has to run before
 * scene data or the automation driver looks them up by name.
 */
#include "race/race_types.h"

#include "race/ai_train.h"
#include "race/ai_train_speed.h"
#include "race/all_ai_trains.h"
#include "race/bike_race_hooks.h"
#include "race/game_manager.h"
#include "race/game_start_camera.h"
#include "race/level_complete.h"
#include "race/level_failed.h"
#include "race/mini_map_cam.h"
#include "race/object_rotate.h"
#include "race/pause_game.h"
#include "race/save_point_panel.h"
#include "race/train_manager.h"
#include "race/train_race_hooks.h"
#include "race/train_ray_cast_hit.h"
#include "race/trigger_objects.h"

namespace race {

// The results are cast to void because only the effect of each call is wanted. A further behaviour
// that must be found by name this early needs its own line here and its header above.
void RegisterRaceTypes() {
  (void)engine::TypeOf<GameManager>();
  (void)engine::TypeOf<AllAiTrains>();
  (void)engine::TypeOf<AiTrain>();
  (void)engine::TypeOf<AiTrainSpeed>();
  (void)engine::TypeOf<TrainManager>();
  (void)engine::TypeOf<TrainRayCastHit>();
  (void)engine::TypeOf<TriggerObjects>();
  (void)engine::TypeOf<GameStartCamera>();
  (void)engine::TypeOf<LevelComplete>();
  (void)engine::TypeOf<LevelFailed>();
  (void)engine::TypeOf<MiniMapCam>();
  (void)engine::TypeOf<PauseGame>();
  (void)engine::TypeOf<SavePointPanel>();
  (void)engine::TypeOf<ObjectRotate>();
  (void)engine::TypeOf<BikeRaceHooks>();
  (void)engine::TypeOf<TrainRaceHooks>();
}

}  // namespace race
