#pragma once
// The window's network: house ads of our own that the player really sees and closes, drawn by
// a HouseAdOverlay on a canvas above everything that survives every scene change. It fills
// every load of a valid unit; a rewarded ad counts down in real time (a paused race does not
// stop it) and grants its reward when the count reaches zero.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_sdk.h"

namespace engine {
class Engine;
}

namespace platform {

class HouseAdOverlay;

class HouseAdSdk : public AdSdk {
 public:
  // How long a rewarded ad runs before its reward is granted.
  static constexpr float kRewardSeconds = 5.0f;
  static inline const AdReward kReward{"coins", 1};

  HouseAdSdk() = default;
  ~HouseAdSdk() override;

  std::string_view networkName() const override { return "House"; }

  // The overlay, when one has been made in the current engine.
  HouseAdOverlay* overlay() const { return overlay_; }

 protected:
  void BeginInitialize() override { initializeAsked_ = true; }
  void BeginLoad(AdFormat format, const std::string& unit) override;
  void BeginShow(AdFormat format, const std::string& unit) override;
  void AdViewChanged(AdFormat format, const std::string& unit) override;
  void Advance() override;

 private:
  friend class HouseAdOverlay;
  // Makes the overlay in the current engine if there is none; null without an engine.
  HouseAdOverlay* EnsureOverlay();
  // From the overlay: what the player did.
  void PanelOnScreen() { ReportDisplayed(); }
  void RewardEarned() { ReportReward(kReward); }
  void PanelClosed() { ReportHidden(); }
  void Tapped(AdFormat format, const std::string& unit) { ReportClicked(format, unit); }
  void OverlayGone(bool panelWasOpen);

  HouseAdOverlay* overlay_ = nullptr;
  engine::Engine* overlayEngine_ = nullptr;
  bool initializeAsked_ = false;
  std::vector<std::pair<AdFormat, std::string>> pendingLoads_;
};

}  // namespace platform
