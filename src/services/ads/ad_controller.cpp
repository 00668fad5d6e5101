#include "services/ads/ad_controller.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/ads/ad_settings.h"

namespace services {

namespace {

// The accounts are secrets: values read back masked, and are not set from outside.
template <class D>
void DescribeSecret(D& d, const char* name, std::string AdController::*member) {
  d.Property(
      name,
      [member](AdController* c) {
        return (c->*member).empty() ? std::string() : std::string("****");
      },
      [name](AdController*, std::string) {
        engine::LogWarning("AdController: {} comes from the settings and is not changed", name);
      });
}

}  // namespace

void AdController::Describe(engine::Description<AdController>& d) {
  using T = AdController;
  d.Static("instance", &T::instance);
  DescribeSecret(d, "IronSourceID", &T::IronSourceID);
  d.Field("placementId", &T::placementId);
  DescribeSecret(d, "AdmobAdUnitID", &T::AdmobAdUnitID);
  DescribeSecret(d, "AdmobRewardID", &T::AdmobRewardID);
  DescribeSecret(d, "GameID", &T::GameID);
  d.Field("IsRequestedAdmobRewardBasedVideo", &T::IsRequestedAdmobRewardBasedVideo);
  d.Field("IsRewardVideoRequested", &T::IsRewardVideoRequested);
  d.StaticOp("RequestInterstitial", &T::RequestInterstitial);
  d.StaticOp("ShowInterstitial", &T::ShowInterstitial);
  d.StaticOp("LoadIronSourceInterstitial", &T::LoadIronSourceInterstitial);
  d.StaticOp("ShowIronSourceInterstitial", &T::ShowIronSourceInterstitial);
  d.StaticOp("ShowIronSourceRewardVideo", &T::ShowIronSourceRewardVideo);
  d.StaticOp("IsIronSourceInterstitialAvailable", &T::IsIronSourceInterstitialAvailable);
  d.StaticOp("IsIronSourceRewardVideoAvailable", &T::IsIronSourceRewardVideoAvailable);
}

void AdController::Awake() {
  instance = this;
  const AdSettings& account = AdSettings::Current();
  IronSourceID = account.ironSourceAppKey;
  AdmobAdUnitID = account.admobInterstitialUnit;
  AdmobRewardID = account.admobRewardUnit;
  GameID = account.gameKey;
}

void AdController::Start() {
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
}

void AdController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdController::OnApplicationPause(bool paused) {
  engine::LogInfo("AdController: application paused {}", paused);
}

void AdController::RequestInterstitial() {
  engine::LogInfo("---------- RequestInterstitial Ad 11111111");
}

void AdController::ShowInterstitial() {
  engine::LogInfo("ShowInterstitial Ad");
}

}  // namespace services
