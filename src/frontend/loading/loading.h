#pragma once
// The loading screen: loads the scene named by `nextlevel` in the background and shows its
// progress on a fill bar and a percentage. Whoever sends the player here sets `nextlevel`
// (see GoThroughLoading); it keeps its value across scene changes and is never cleared.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace frontend {

class Loading : public engine::Behaviour {
  DV_BEHAVIOUR(Loading, engine::Behaviour)
 public:
  static void Describe(engine::Description<Loading>& d);

  static std::string nextlevel;
  // The loading screen that ran last.
  static Loading* instance;
  // The loading screen of the current scene, found on first use.
  static Loading* Instance();
  static Loading* _instance;

  engine::Ref<engine::Image> fillBar;
  engine::Ref<engine::Text> progressTxt;
  std::shared_ptr<engine::AsyncOperation> AsyncOperationObj;
  float progressScaleValue = 0.0f;

  // Starts loading `nextlevel`; runs by name 0.1 s after the screen first runs.
  void NextScene();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool warnedWidgets_ = false;
};

}  // namespace frontend
