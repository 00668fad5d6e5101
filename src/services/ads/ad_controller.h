#pragma once
// The older per-network shim that the ad manager's network rotation still calls. The
// networks it was written for are not in this game: its operations only log, and the
// availability checks say no ad is there.

#include <string>

#include "engine/core/behaviour.h"

namespace services {

class AdController : public engine::Behaviour {
  DV_BEHAVIOUR(AdController, engine::Behaviour)
 public:
  static inline AdController* instance = nullptr;

  // Accounts of the three networks, from the settings (ads.legacy.*) when created.
  std::string IronSourceID;
  std::string placementId = "rewardedVideo";
  std::string AdmobAdUnitID;
  std::string AdmobRewardID;
  std::string GameID;
  bool IsRequestedAdmobRewardBasedVideo = false;
  bool IsRewardVideoRequested = false;

  static void Describe(engine::Description<AdController>& d);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Called by the ad manager without an instance: they touch nothing of one.
  static void RequestInterstitial();
  static void ShowInterstitial();
  static void LoadIronSourceInterstitial() {}
  static void ShowIronSourceInterstitial() {}
  static void ShowIronSourceRewardVideo() {}
  static bool IsIronSourceInterstitialAvailable() { return false; }
  static bool IsIronSourceRewardVideoAvailable() { return false; }
};

}  // namespace services
