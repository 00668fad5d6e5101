#pragma once
// The menu's rate button: opens the rating popup, and greys itself out once the game is
// rated — at once when the popup is answered while the button is enabled, otherwise the next
// time it first runs.

#include "engagement/prompts/rate_page.h"
#include "engine/core/behaviour.h"

namespace engagement {

class RateBtnHandler : public engine::Behaviour {
  DV_BEHAVIOUR(RateBtnHandler, engine::Behaviour)
 public:
  static void Describe(engine::Description<RateBtnHandler>& d);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  void RateClicked();
  void SuccessCallBack();

 private:
  void SetInteractable(bool interactable);

  RateSuccessCheck::Token subscription_ = 0;
};

}  // namespace engagement
