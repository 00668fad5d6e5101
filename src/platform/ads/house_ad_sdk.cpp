/*
 * Answers the ad requests of the base SDK with ads drawn in the game itself. Initialization and
 * loads are only noted when asked for and completed by the next Advance, while a show goes
 * straight to the overlay, created on first need. The overlay and the SDK point at each other, so
 * whichever goes first must clear the other's pointer.
 */
#include "platform/ads/house_ad_sdk.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "platform/ads/house_ad_overlay.h"

namespace platform {

HouseAdSdk::~HouseAdSdk() {
  if (!overlay_) return;
  // Detached first, so the overlay's OnDestroy cannot call back into an SDK that is being
  // destroyed. The object is destroyed only while the engine it was made in is still the current
  // one.
  overlay_->Detach();
  if (engine::Engine::HasCurrent() && &engine::Engine::Current() == overlayEngine_)
    engine::GameObject::Destroy(overlay_->gameObject());
}

HouseAdOverlay* HouseAdSdk::EnsureOverlay() {
  if (overlay_) return overlay_;
  if (!engine::Engine::HasCurrent()) return nullptr;
  engine::GameObject* root = engine::GameObject::Create("House Ads");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortOrder = HouseAdOverlay::kSortOrder;
  engine::GameObject::DontDestroyOnLoad(root);
  overlay_ = root->AddComponent<HouseAdOverlay>();
  overlay_->Attach(this);
  overlayEngine_ = &engine::Engine::Current();
  return overlay_;
}

void HouseAdSdk::OverlayGone(bool panelWasOpen) {
  overlay_ = nullptr;
  overlayEngine_ = nullptr;
  // The overlay went away under an open ad, so the show is ended here.
  if (panelWasOpen) ReportHidden();
}

void HouseAdSdk::BeginLoad(AdFormat format, const std::string& unit) {
  pendingLoads_.emplace_back(format, unit);
}

void HouseAdSdk::Advance() {
  if (initializeAsked_) {
    initializeAsked_ = false;
    CompleteInitialization(SdkConfiguration{true, "House"});
  }
  // Taken out first, so a load begun while these complete waits for the next Advance and does not
  // disturb the loop.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (const auto& [format, unit] : loads) CompleteLoad(format, unit, std::nullopt);
}

void HouseAdSdk::BeginShow(AdFormat format, const std::string& unit) {
  HouseAdOverlay* overlay = EnsureOverlay();
  if (!overlay) {
    engine::LogWarning("ads: no engine to show a house {} ad in", AdFormatName(format));
    ReportDisplayFailed(AdErrorInfo{AdErrorCode::AdDisplayFailed, "no screen"});
    return;
  }
  overlay->OpenFullScreen(format, unit);
}

void HouseAdSdk::AdViewChanged(AdFormat format, const std::string& unit) {
  const AdViewState* view = FindAdView(format, unit);
  // Removing a view never creates an overlay just to find nothing in it.
  HouseAdOverlay* overlay = view ? EnsureOverlay() : overlay_;
  if (overlay) overlay->SyncView(format, unit, view);
}

}  // namespace platform
