#pragma once
// What the house-ads network puts on screen, on the root of its own canvas (above every other
// canvas, surviving scene changes): one full-screen ad at a time with its close button, and
// the banner and medium-rectangle views. A rewarded ad counts down in real time before its
// reward; closing it earlier gives none.
//
//   House Ads/Full Screen Ad          backdrop that takes every tap behind the ad
//                  /Card              the ad itself (a tap is a click)
//                  /Countdown         rewarded ads: "Reward in 5" ... "Reward earned"
//                  /Close             "Skip" while a reward is still to come, then "Close"
//   House Ads/Banner, House Ads/MRec  the views, where and while the SDK shows them

#include <map>
#include <string>
#include <utility>

#include "engine/core/behaviour.h"
#include "platform/ads/ad_sdk.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace platform {

class HouseAdSdk;

class HouseAdOverlay : public engine::Behaviour {
  DV_BEHAVIOUR(HouseAdOverlay, engine::Behaviour)
 public:
  static constexpr int kSortOrder = 30000;

  static void Describe(engine::Description<HouseAdOverlay>& d);

  void OpenFullScreen(AdFormat format, const std::string& unit);
  // Builds, moves or removes the view's objects to match `view` (null: destroyed).
  void SyncView(AdFormat format, const std::string& unit, const AdViewState* view);

  // The close button: ends the full-screen ad.
  void Close();
  // A tap on the ad.
  void TapAd();

  bool fullScreenOpen() const { return panel_ != nullptr; }
  float secondsLeft() const { return secondsLeft_; }
  engine::GameObject* fullScreenPanel() const { return panel_; }
  engine::GameObject* viewObject(AdFormat format, const std::string& unit) const;

  void Update() override;
  void OnDestroy() override;

 private:
  friend class HouseAdSdk;
  void Attach(HouseAdSdk* sdk) { sdk_ = sdk; }
  void Detach() { sdk_ = nullptr; }
  engine::GameObject* BuildView(AdFormat format, const std::string& unit);

  HouseAdSdk* sdk_ = nullptr;
  engine::GameObject* panel_ = nullptr;
  AdFormat panelFormat_ = AdFormat::Interstitial;
  std::string panelUnit_;
  engine::Text* countdown_ = nullptr;
  engine::Text* closeLabel_ = nullptr;
  float secondsLeft_ = 0.0f;
  bool rewardPending_ = false;
  std::map<std::pair<AdFormat, std::string>, engine::GameObject*> views_;
};

}  // namespace platform
