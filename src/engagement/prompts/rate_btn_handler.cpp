/*
 * Keeps a button in step with the saved rating. Start reads the stored flag and binds the click
 * only when the game is not yet rated, while OnEnable and OnDisable join and leave the rating
 * event so that an answer given meanwhile disables the button.
 */
#include "engagement/prompts/rate_btn_handler.h"

#include <nlohmann/json.hpp>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "monetisation/ad_manager.h"
#include "platform/prefs/preference_store.h"

namespace engagement {

void RateBtnHandler::Describe(engine::Description<RateBtnHandler>& d) {
  using T = RateBtnHandler;
  d.Op("RateClicked", &T::RateClicked);
  d.Op("SuccessCallBack", &T::SuccessCallBack);
}

void RateBtnHandler::Start() {
  if (platform::PreferenceStore::Current().GetString("IsRated", "false") == "true") {
    SetInteractable(false);
    return;
  }
  SetInteractable(true);
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    button->BindOnClick(this, "RateClicked");
}

void RateBtnHandler::OnEnable() {
  // Tokens count up from 1, so 0 stands for not subscribed and a second enable adds no second
  // handler.
  if (subscription_ == 0)
    subscription_ = RatePage::RateSuccessCallBack.Add([this] { SuccessCallBack(); });
}

void RateBtnHandler::OnDisable() {
  if (subscription_ == 0) return;
  // The handler captures this object, so it has to leave before the object is destroyed; OnDestroy
  // comes through here as well.
  RatePage::RateSuccessCallBack.Remove(subscription_);
  subscription_ = 0;
}

void RateBtnHandler::RateClicked() {
  if (monetisation::AdManager::instance)
    monetisation::AdManager::instance->ShowRatePopUp();
  else
    engine::LogWarning("RateBtnHandler: no ad manager to open the rating popup");
}

void RateBtnHandler::SuccessCallBack() {
  SetInteractable(false);
}

void RateBtnHandler::SetInteractable(bool interactable) {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) {
    engine::LogWarning("RateBtnHandler: '{}' has no button", gameObject()->name());
    return;
  }
  button->interactable = interactable;
}

}  // namespace engagement
