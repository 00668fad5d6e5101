/*
 * Runs one rewarded video at a time through three stages. Present moves from Idle to Showing, or
 * straight to Ended when no video can be shown; the SDK's hidden and displayFailed events lead
 * through End to Ended; Update then returns to Idle and makes the report. The reward callback only
 * sets earned_, which Update reads when it reports.
 */
#include "engine/core/description.h"
#include "monetisation/rewarded_video_presenter.h"

#include "engine/core/log.h"
#include "monetisation/ad_manager.h"
#include "platform/ads/ad_sdk.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace monetisation {

namespace {

using services::DovEdozizEvedazo;

platform::AdSdk& Sdk() {
  return platform::AdSdk::Current();
}

}  // namespace

void RewardedVideoPresenter::Describe(engine::Description<RewardedVideoPresenter>& d) {
  d.Static("instance", &RewardedVideoPresenter::instance);
  d.Property(
      "busy", [](RewardedVideoPresenter* t) { return t->busy(); },
      [](RewardedVideoPresenter*, bool) {
        engine::LogWarning("RewardedVideoPresenter: busy follows the video and is not set");
      });
  d.Op("Present", &RewardedVideoPresenter::Present);
}

void RewardedVideoPresenter::Awake() {
  instance = this;
}

void RewardedVideoPresenter::OnDestroy() {
  if (instance == this) instance = nullptr;
  // The handlers capture this, so they must be gone before the object is.
  Sdk().RemoveHandlersOf(this);
}

void RewardedVideoPresenter::Present() {
  if (stage_ != Stage::Idle) {
    // The one on screen reports for the reward recorded last.
    engine::LogWarning("RewardedVideoPresenter: a rewarded video is already showing");
    return;
  }
  earned_ = false;
  DovEdozizEvedazo* bridge = DovEdozizEvedazo::instance;
  if (!bridge) {
    engine::LogWarning("RewardedVideoPresenter: no ad SDK bridge; no rewarded video");
    // Ended is used although no video was shown, so that Update reports false later and the caller
    // is not answered from inside Present.
    stage_ = Stage::Ended;
    return;
  }
  if (!Sdk().IsAdReady(platform::AdFormat::Rewarded, DovEdozizEvedazo::RewardedAdUnitId)) {
    engine::LogWarning("RewardedVideoPresenter: no rewarded video ready");
    bridge->ShowRewardedAd();  // asks for one to be loaded
    stage_ = Stage::Ended;
    return;
  }
  // Handlers and stage are set before the show call: a display failure raised during it would
  // otherwise be missed, as End acts only in Showing.
  Listen();
  stage_ = Stage::Showing;
  bridge->ShowRewardedAd([] {
    // Looked up afresh instead of captured, so a reward that comes after this presenter is
    // destroyed does not touch the dead object.
    RewardedVideoPresenter* self = instance;
    if (self && self->stage_ != Stage::Idle) self->earned_ = true;
  });
}

void RewardedVideoPresenter::Listen() {
  platform::AdFormatEvents& on = Sdk().events(platform::AdFormat::Rewarded);
  on.hidden.Add(this, "RewardedVideoPresenter.hidden",
                [this](const std::string&, const platform::AdInfo&) { End(); });
  on.displayFailed.Add(
      this, "RewardedVideoPresenter.displayFailed",
      [this](const std::string&, const platform::AdErrorInfo&, const platform::AdInfo&) { End(); });
}

void RewardedVideoPresenter::End() {
  if (stage_ == Stage::Showing) stage_ = Stage::Ended;
}

void RewardedVideoPresenter::Update() {
  if (stage_ != Stage::Ended) return;
  // Stage, handlers and earned_ are reset before the report, so VideoWatchedSuccessfully may call
  // Present at once; reset afterwards, they would wipe out the new video's state.
  stage_ = Stage::Idle;
  Sdk().RemoveHandlersOf(this);
  const bool earned = earned_;
  earned_ = false;
  if (!AdManager::instance) {
    engine::LogWarning("RewardedVideoPresenter: no ad manager to hear how the video ended");
    return;
  }
  AdManager::instance->VideoWatchedSuccessfully(earned);
}

}  // namespace monetisation
