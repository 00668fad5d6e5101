#pragma once
// Answers the back key where it is placed. Online (or with a web view of the Android plugin
// already open) and with an exit link from the remote configuration, the key goes to the
// web-view bridge and its remote exit page; otherwise the game shows its own exit
// confirmation, which a second press closes again.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace frontend {

class ExitPopUp : public engine::Behaviour {
  DV_BEHAVIOUR(ExitPopUp, engine::Behaviour)
 public:
  static inline ExitPopUp* instance = nullptr;

  engine::Ref<engine::GameObject> ExitInNoNet;
  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::GameObject> YesBtn;
  engine::Ref<engine::GameObject> NoBtn;
  bool isNativeExtiOpened = false;

  static void Describe(engine::Description<ExitPopUp>& d);
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // What one press of the back key does.
  void BackPressed();
  void YesClick();
  void NoClick();

 private:
  void OpenNativeExit();
};

}  // namespace frontend
