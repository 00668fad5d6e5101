#pragma once
// The ad mediation SDK as the game sees it: set-up with the account's key, full-screen ads
// that are loaded, checked for readiness and shown, banner and medium-rectangle views, and the
// events that answer all of it. A network (house ads in the window, the scripted network
// headless and in tests) fills requests behind this one interface.
//
// Requests return at once; their outcome arrives as events. Events are queued (from any
// thread) and handed to the handlers on the main thread by DeliverEvents, once per frame.
// Requests made before the SDK has reported itself initialised wait until the delivery after
// the one that told the handlers so.
//
// A full-screen ad on screen covers the game as another app would: from the delivery that says
// it is displayed until the one that says it is hidden (after that event's handlers), the
// engine holds the application paused, so behaviours hear OnApplicationPause, game time and
// physics stand still and the sound is muted.
//
// The SDK key and unit identifiers are deployment secrets: nothing here logs them.

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/color.h"
#include "platform/ads/ad_events.h"
#include "platform/ads/ad_view_position.h"

namespace platform {

struct AdViewState {
  AdFormat format = AdFormat::Banner;
  std::string unit;
  AdViewPosition position = AdViewPosition::BottomCenter;
  bool visible = false;  // shown (and not hidden since)
  bool loaded = false;   // the network has filled it
  engine::Color background = engine::Color::Clear();
  bool onScreen() const { return visible && loaded; }
};

class AdSdk {
 public:
  // The SDK the game talks to: a scripted network that fills every request until the program
  // sets one.
  static AdSdk& Current();
  // Replaces the current SDK and hands back the previous one (null restores the default).
  static std::unique_ptr<AdSdk> SetCurrent(std::unique_ptr<AdSdk> sdk);

  virtual ~AdSdk();
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  virtual std::string_view networkName() const = 0;

  // 16 lower-case hexadecimal digits. A request for any other unit text fails (InvalidAdUnit).
  static bool IsAdUnitIdentifier(std::string_view unit);

  void SetSdkKey(std::string key);
  // Raises sdkInitialized when the SDK is ready; only the first call does anything.
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  AdHandlers<SdkConfiguration>& sdkInitialized() { return sdkInitialized_; }

  // Full-screen formats. A load while one is in flight joins it; a load while the ad is ready
  // answers "loaded" again. Showing an ad that is not ready raises displayFailed; one that is
  // goes to the network at the first delivery of a later frame.
  void LoadAd(AdFormat format, const std::string& unit);
  bool IsAdReady(AdFormat format, const std::string& unit) const;
  void ShowAd(AdFormat format, const std::string& unit);
  bool IsShowingFullScreenAd() const { return showing_.has_value(); }
  // A displayed full-screen ad has the game paused behind it.
  bool IsCoveringGame() const { return covering_.has_value(); }

  // Banner and medium-rectangle views. Showing and hiding may come before the view is created;
  // a created view loads itself. Destroying forgets whether it was shown.
  void CreateAdView(AdFormat format, const std::string& unit, AdViewPosition position);
  void ShowAdView(AdFormat format, const std::string& unit);
  void HideAdView(AdFormat format, const std::string& unit);
  void DestroyAdView(AdFormat format, const std::string& unit);
  void SetAdViewBackgroundColor(AdFormat format, const std::string& unit, engine::Color color);
  const AdViewState* FindAdView(AdFormat format, const std::string& unit) const;

  AdFormatEvents& events(AdFormat format) { return events_[static_cast<int>(format)]; }
  // Removes every handler `owner` added, for all formats and the initialisation.
  void RemoveHandlersOf(const void* owner);

  // Lets the network do its pending work, then hands every queued event to its handlers.
  // Main thread only. Events raised while handlers run wait for the next call.
  void DeliverEvents();
  std::size_t queuedEvents() const;

 protected:
  AdSdk() = default;

  // Any thread.
  void Post(AdEvent event);

  // What a network does with each request. Each one answers later through the calls below.
  virtual void BeginInitialize() = 0;                                    // CompleteInitialization
  virtual void BeginLoad(AdFormat format, const std::string& unit) = 0;  // CompleteLoad
  virtual void BeginShow(AdFormat format, const std::string& unit) = 0;  // Report...
  // A view was created, changed or (FindAdView gives null) destroyed.
  virtual void AdViewChanged(AdFormat /*format*/, const std::string& /*unit*/) {}
  // Once per DeliverEvents, before the queue is handed over.
  virtual void Advance() {}
  // Every request as it is made, before anything else happens to it.
  virtual void Requested(std::string_view /*request*/, AdFormat /*format*/,
                         const std::string& /*unit*/) {}

  void CompleteInitialization(SdkConfiguration configuration);
  void CompleteLoad(AdFormat format, const std::string& unit, std::optional<AdErrorInfo> failure);
  // About the full-screen ad being shown; nothing when none is.
  void ReportDisplayed();
  void ReportReward(AdReward reward);
  void ReportHidden();  // the ad is closed
  void ReportDisplayFailed(AdErrorInfo error);
  // A click on the full-screen ad being shown or on a view.
  void ReportClicked(AdFormat format, const std::string& unit);

  AdInfo InfoFor(AdFormat format, const std::string& unit) const;
  const std::string& sdkKey() const { return sdkKey_; }
  // The full-screen ad on screen: format and unit.
  std::optional<std::pair<AdFormat, std::string>> showingAd() const;

 private:
  using Key = std::pair<AdFormat, std::string>;
  enum class Stage { Idle, Waiting, Loading, Ready };

  bool CheckUnit(AdFormat format, const std::string& unit, std::string_view request);
  void StartLoad(AdFormat format, const std::string& unit);
  void StartWaitingRequests();
  void Dispatch(const AdEvent& event);
  void PostAbout(AdEvent::Kind kind, AdFormat format, const std::string& unit);
  void Cover(std::optional<Key> ad);
  // The engine's frame number, -1 without an engine.
  static std::int64_t CurrentFrame();

  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::map<Key, Stage> fullScreen_;
  std::map<Key, AdViewState> views_;
  std::map<Key, bool> viewShown_;                // kept before the view exists
  std::map<Key, engine::Color> viewBackground_;  // likewise
  std::vector<Key> waiting_;                     // asked for before initialisation
  std::optional<Key> showing_;
  std::optional<Key> covering_;  // displayed and not yet hidden, as delivered
  bool showToBegin_ = false;     // showing_ is still to be handed to the network
  std::int64_t showAskedInFrame_ = -1;
  std::set<AdFormat> warnedUnits_;

  AdHandlers<SdkConfiguration> sdkInitialized_;
  AdFormatEvents events_[std::size(kAllAdFormats)];

  mutable std::mutex queueMutex_;
  std::vector<AdEvent> queue_;
  bool delivering_ = false;
};

}  // namespace platform
