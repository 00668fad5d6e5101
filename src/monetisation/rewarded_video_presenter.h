#pragma once
// Shows the rewarded video the ad manager has just recorded, through the ad SDK bridge, and
// reports how it ended with AdManager::VideoWatchedSuccessfully: true exactly when the player
// earned the reward, false when the video was closed early, failed to display or none was
// ready. One report per video, never two.
//
// The report waits for the frame after the video closes: an SDK may hand over the reward just
// after the close, in the same batch of events.

#include "engine/core/behaviour.h"

namespace monetisation {

class RewardedVideoPresenter : public engine::Behaviour {
  DV_BEHAVIOUR(RewardedVideoPresenter, engine::Behaviour)
 public:
  static inline RewardedVideoPresenter* instance = nullptr;

  static void Describe(engine::Description<RewardedVideoPresenter>& d);
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Present();
  // A video is on screen, or its ending is not reported yet.
  bool busy() const { return stage_ != Stage::Idle; }

 private:
  enum class Stage { Idle, Showing, Ended };
  void Listen();
  void End();

  Stage stage_ = Stage::Idle;
  bool earned_ = false;
};

}  // namespace monetisation
