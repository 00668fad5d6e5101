#pragma once
// The continue offer between a crash and the level-failed page: "You Crashed", a button to
// continue by watching a video and a close button that gives up. What the watch button does
// besides hiding the offer belongs to the scene that places it.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engagement {

// The level-failed page the offer hands over to; it lives above this page and registers here.
class LevelFailedPage {
 public:
  virtual void Open() = 0;

 protected:
  ~LevelFailedPage() = default;
};

class PreLFPage : public engine::Behaviour {
  DV_BEHAVIOUR(PreLFPage, engine::Behaviour)
 public:
  static inline PreLFPage* instance = nullptr;

  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::GameObject> CloseBtn;
  engine::Ref<engine::Text> Desc;
  engine::Ref<engine::GameObject> WatchToContinueBtn;

  // Null unregisters; a page unregisters only itself.
  static void RegisterLevelFailedPage(LevelFailedPage* page);
  static void UnregisterLevelFailedPage(LevelFailedPage* page);

  static void Describe(engine::Description<PreLFPage>& d);
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void WatchVideoBtnClick();

 private:
  static inline LevelFailedPage* levelFailedPage_ = nullptr;
};

}  // namespace engagement
