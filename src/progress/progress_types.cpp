/*
 * Asks the engine for the type of each progress class and discards the answers, because the asking
 * itself is what makes the classes known.
 */
#include "progress/progress_types.h"

#include "progress/audio_manager.h"
#include "progress/game_data.h"
#include "progress/s_manage.h"
#include "progress/settings.h"
#include "progress/sound_manage.h"

namespace progress {

void RegisterProgressTypes() {
  (void)engine::TypeOf<GameData>();
  (void)engine::TypeOf<AudioManager>();
  (void)engine::TypeOf<SManage>();
  (void)engine::TypeOf<SoundManage>();
  (void)engine::TypeOf<Settings>();
}

}  // namespace progress
