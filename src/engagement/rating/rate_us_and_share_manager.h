#pragma once
// The menu's simple rating panel (rate now or later), its exit confirmation panel and its
// text share. The menu's back key reaches the two panels through `sharing`; every button
// first gives the menu click.
//
// The share opens Android's share chooser with the game's name as subject and a link to its
// store page as text. It pays nothing and stores nothing.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engagement {

class RateUsAndShareManager : public engine::Behaviour {
  DV_BEHAVIOUR(RateUsAndShareManager, engine::Behaviour)
 public:
  static void Describe(engine::Description<RateUsAndShareManager>& d);

  RateUsAndShareManager();

  // The running one; set when it first runs.
  static inline RateUsAndShareManager* sharing = nullptr;

  engine::Ref<engine::GameObject> rateUsPanel;
  engine::Ref<engine::GameObject> exitPanel;
  // Fixed here; the scene cannot change them.
  const std::string& subject() const { return subject_; }
  const std::string& body() const { return body_; }

  void onRateUsButtonClicked();
  void OnLaterButtonClicked();
  void RateUs();
  void ExitPanelYesButtonClick();
  void ExitPanelNoButtonClick();
  void OnAndroidTextSharingClick();
  // The share button of another platform's build: nothing to do here.
  void OniOSTextSharingClick() {}

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Coroutine ShareTextInAndroid();

  std::string subject_;
  std::string body_;
};

}  // namespace engagement
