/*
 * Fills a scene manager with the game's scenes or the test scenes, and gets the names a player can
 * start from by filling a throwaway manager the same way and reading it back.
 */
#include "app/build_list.h"

#include "app/test_scenes.h"
#include "frontend/loading/scene_names.h"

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

std::vector<std::string> StartableScenes(bool testScenes) {
  engine::SceneManager list;
  RegisterBuildList(list, testScenes);
  std::vector<std::string> names;
  // Position 0 holds the start-up scene, so the count begins at 1.
  for (int i = 1; i < list.sceneCountInBuildSettings(); ++i) {
    if (list.NameOf(i) != frontend::scene_name::kLoading) names.push_back(list.NameOf(i));
  }
  return names;
}

}  // namespace app
