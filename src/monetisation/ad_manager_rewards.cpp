// The ad manager's rewarded videos: what a video is worth is recorded before it is shown, and
// the result is dispatched when the presenter reports how it ended.
#include <utility>

#include "engine/core/log.h"
#include "monetisation/ad_manager.h"
#include "monetisation/callbacks_controller.h"
#include "monetisation/rewarded_video_presenter.h"

namespace monetisation {

namespace {

void PresentVideo() {
  if (!RewardedVideoPresenter::instance) {
    engine::LogWarning("AdManager: nothing shows rewarded videos in this scene");
    return;
  }
  RewardedVideoPresenter::instance->Present();
}

}  // namespace

// Runs before the video is presented, so the rotation advances even when no presenter is there. A
// negative index or an empty list leaves everything as it is. An index past the end counts as code
// 0, while codes {2, 5} with index 1 give code 5. Neither 0 nor 5 is logged, yet both still reset
// the check count and call setNextVideoAdIndex.
void AdManager::MoveVideoRotationOn() {
  if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty()) return;
  const int code = AdIndexAtVideoRAdsList < static_cast<int>(RotationVideoAdsList.size())
                       ? RotationVideoAdsList[static_cast<std::size_t>(AdIndexAtVideoRAdsList)]
                       : 0;
  if (code >= 1 && code <= 3) engine::LogInfo("------ Reward video network {}", code);
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

// The amount and type must be stored before presenting, because the payer reads them back from the
// ad manager when the result comes in.
void AdManager::ShowRewardVideo(int coins, RewardType type) {
  engine::LogInfo("------ ShowRewardVideo index={}", AdIndexAtVideoRAdsList);
  VideoRewardCoins = coins;
  VideoRewardType = type;
  MoveVideoRotationOn();
  PresentVideo();
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  engine::LogInfo("------ ShowRewardVideoWithCallback index={}", AdIndexAtVideoRAdsList);
  RewardSuccessEvent = std::move(SuccessCallback);
  MoveVideoRotationOn();
  PresentVideo();
}

// A stored callback gets the result alone, false included. Without one, the result goes to the
// payer, which uses the recorded amount and type.
void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (RewardSuccessEvent) {
    // Taken out before it runs: it may record the next video's callback.
    RewardVideoCallback callback = std::exchange(RewardSuccessEvent, RewardVideoCallback());
    callback(isRewarded);
    return;
  }
  if (!CallbacksController::instance) {
    engine::LogWarning("AdManager: no reward payer; the video's reward is not paid");
    return;
  }
  CallbacksController::instance->VideoRewardCallback(isRewarded);
}

engine::Coroutine AdManager::AddCoinsWithDelay(float waitTime, int coins,
                                               RewardDescType TypeofDesc) {
  // The payer is looked up after the wait, not before, because it may be destroyed while the
  // coroutine is suspended.
  co_await engine::WaitForSeconds(waitTime);
  if (!CallbacksController::instance) {
    engine::LogWarning("AdManager: no reward payer; {} coins not paid", coins);
    co_return;
  }
  CallbacksController::instance->AddCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::StartAddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  StartCoroutine(AddCoinsWithDelay(waitTime, coins, TypeofDesc));
}

}  // namespace monetisation
