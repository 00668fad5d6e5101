#pragma once
// The first start's gift of coins: a panel that slides in, and a claim button that pays the
// ad manager's WelcomeGiftReward and goes on to the menu. Its own object is the page, hidden
// when created.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace monetisation {

class WelcomeGiftPage : public engine::Behaviour {
  DV_BEHAVIOUR(WelcomeGiftPage, engine::Behaviour)
 public:
  static inline WelcomeGiftPage* instance = nullptr;

  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::GameObject> ClaimBtn;
  engine::Ref<engine::Text> Desc;  // set by the scene, never changed here

  static void Describe(engine::Description<WelcomeGiftPage>& d);
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void claimBtnClick();
};

}  // namespace monetisation
