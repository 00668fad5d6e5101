#include "app/build_list.h"

#include "app/test_scenes.h"

#if __has_include("scenes/scenes.h")
#include "scenes/scenes.h"
#define DRAVOLIN_HAS_GAME_SCENES 1
#endif

namespace app {

void RegisterBuildList(engine::SceneManager& scenes, bool testScenes) {
#ifdef DRAVOLIN_HAS_GAME_SCENES
  if (!testScenes) {
    RegisterScenes(scenes);
    return;
  }
#else
  (void)testScenes;
#endif
  RegisterTestScenes(scenes);
}

}  // namespace app
