// The bridge's side of the SDK's events: each format's set-up and handlers.
#include "engine/core/log.h"
#include "platform/ads/ad_sdk.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace services {

namespace {

using platform::AdErrorInfo;
using platform::AdFormat;
using platform::AdInfo;
using platform::AdReward;

// Looks the SDK up on every call instead of keeping a reference, so the code follows whichever
// instance was last made current. SetUpAds must have installed one before the first call.
platform::AdSdk& Sdk() {
  return platform::AdSdk::Current();
}

// Adds one member function of the bridge to one SDK event list. Args is deduced from both the list
// and the method pointer, so a handler whose parameters differ from the event's does not compile.
template <class... Args>
void Bind(DovEdozizEvedazo* self, platform::AdHandlers<Args...>& handlers, const char* name,
          void (DovEdozizEvedazo::*handler)(const Args&...)) {
  // The lambda keeps a plain pointer to the bridge and does not own it, so these handlers must be
  // gone from the SDK before the bridge is destroyed. The arguments are passed by reference and
  // are not kept after the call.
  handlers.Add(self, name, [self, handler](const Args&... args) { (self->*handler)(args...); });
}

// Gives the failure handlers a readable name for the log. Only the code is used; nothing else in
// the error info reaches the log.
std::string_view CodeName(const AdErrorInfo& e) {
  return platform::AdErrorCodeName(e.code);
}

}  // namespace

// ---- Set-up

void DovEdozizEvedazo::InitializeInterstitialAds() {
  // Taken by reference, because handlers added to a copy would never be reached by the SDK's
  // events.
  platform::AdFormatEvents& on = Sdk().events(AdFormat::Interstitial);
  Bind(this, on.loaded, "OnInterstitialLoadedEvent", &DovEdozizEvedazo::OnInterstitialLoadedEvent);
  Bind(this, on.loadFailed, "OnInterstitialFailedEvent",
       &DovEdozizEvedazo::OnInterstitialFailedEvent);
  Bind(this, on.displayFailed, "InterstitialFailedToDisplayEvent",
       &DovEdozizEvedazo::InterstitialFailedToDisplayEvent);
  Bind(this, on.hidden, "OnInterstitialDismissedEvent",
       &DovEdozizEvedazo::OnInterstitialDismissedEvent);
  Bind(this, on.revenuePaid, "OnInterstitialRevenuePaidEvent",
       &DovEdozizEvedazo::OnInterstitialRevenuePaidEvent);
  // The first load comes after the bindings, so that its result finds the handlers in place. A
  // first failure that went unheard would schedule no retry, and the chain of loads would never
  // begin.
  LoadInterstitial();
}

// Binds three events more than the interstitial does: displayed and clicked, which are only
// logged, and receivedReward, which runs the caller's callback. Loading comes last here too, so
// the first result is heard.
void DovEdozizEvedazo::InitializeRewardedAds() {
  platform::AdFormatEvents& on = Sdk().events(AdFormat::Rewarded);
  Bind(this, on.loaded, "OnRewardedAdLoadedEvent", &DovEdozizEvedazo::OnRewardedAdLoadedEvent);
  Bind(this, on.loadFailed, "OnRewardedAdFailedEvent", &DovEdozizEvedazo::OnRewardedAdFailedEvent);
  Bind(this, on.displayFailed, "OnRewardedAdFailedToDisplayEvent",
       &DovEdozizEvedazo::OnRewardedAdFailedToDisplayEvent);
  Bind(this, on.displayed, "OnRewardedAdDisplayedEvent",
       &DovEdozizEvedazo::OnRewardedAdDisplayedEvent);
  Bind(this, on.clicked, "OnRewardedAdClickedEvent", &DovEdozizEvedazo::OnRewardedAdClickedEvent);
  Bind(this, on.hidden, "OnRewardedAdDismissedEvent",
       &DovEdozizEvedazo::OnRewardedAdDismissedEvent);
  Bind(this, on.receivedReward, "OnRewardedAdReceivedRewardEvent",
       &DovEdozizEvedazo::OnRewardedAdReceivedRewardEvent);
  Bind(this, on.revenuePaid, "OnRewardedAdRevenuePaidEvent",
       &DovEdozizEvedazo::OnRewardedAdRevenuePaidEvent);
  LoadRewardedAd();
}

// Has the same shape as the rewarded video, but with its own event lists, retry counter and load
// method, so failures in one format do not lengthen the waits of the other.
void DovEdozizEvedazo::InitializeRewardedInterstitialAds() {
  platform::AdFormatEvents& on = Sdk().events(AdFormat::RewardedInterstitial);
  Bind(this, on.loaded, "OnRewardedInterstitialAdLoadedEvent",
       &DovEdozizEvedazo::OnRewardedInterstitialAdLoadedEvent);
  Bind(this, on.loadFailed, "OnRewardedInterstitialAdFailedEvent",
       &DovEdozizEvedazo::OnRewardedInterstitialAdFailedEvent);
  Bind(this, on.displayFailed, "OnRewardedInterstitialAdFailedToDisplayEvent",
       &DovEdozizEvedazo::OnRewardedInterstitialAdFailedToDisplayEvent);
  Bind(this, on.displayed, "OnRewardedInterstitialAdDisplayedEvent",
       &DovEdozizEvedazo::OnRewardedInterstitialAdDisplayedEvent);
  Bind(this, on.clicked, "OnRewardedInterstitialAdClickedEvent",
       &DovEdozizEvedazo::OnRewardedInterstitialAdClickedEvent);
  Bind(this, on.hidden, "OnRewardedInterstitialAdDismissedEvent",
       &DovEdozizEvedazo::OnRewardedInterstitialAdDismissedEvent);
  Bind(this, on.receivedReward, "OnRewardedInterstitialAdReceivedRewardEvent",
       &DovEdozizEvedazo::OnRewardedInterstitialAdReceivedRewardEvent);
  Bind(this, on.revenuePaid, "OnRewardedInterstitialAdRevenuePaidEvent",
       &DovEdozizEvedazo::OnRewardedInterstitialAdRevenuePaidEvent);
  LoadRewardedInterstitialAd();
}

// Unlike the full-screen formats, this starts no load and creates no view. It only binds the
// handlers and sets the background colour; putting the banner on screen is left to ShowBanner.
void DovEdozizEvedazo::InitializeBannerAds() {
  platform::AdFormatEvents& on = Sdk().events(AdFormat::Banner);
  Bind(this, on.loaded, "OnBannerAdLoadedEvent", &DovEdozizEvedazo::OnBannerAdLoadedEvent);
  Bind(this, on.loadFailed, "OnBannerAdFailedEvent", &DovEdozizEvedazo::OnBannerAdFailedEvent);
  Bind(this, on.clicked, "OnBannerAdClickedEvent", &DovEdozizEvedazo::OnBannerAdClickedEvent);
  Bind(this, on.revenuePaid, "OnBannerAdRevenuePaidEvent",
       &DovEdozizEvedazo::OnBannerAdRevenuePaidEvent);
  // Opaque black: the last component is the alpha, at 1. The colour is tied to the unit
  // identifier, so BannerAdUnitId must already hold the value from the settings.
  Sdk().SetAdViewBackgroundColor(AdFormat::Banner, BannerAdUnitId,
                                 engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
}

void DovEdozizEvedazo::InitializeMRecAds() {
  platform::AdFormatEvents& on = Sdk().events(AdFormat::MRec);
  Bind(this, on.loaded, "OnMRecAdLoadedEvent", &DovEdozizEvedazo::OnMRecAdLoadedEvent);
  Bind(this, on.loadFailed, "OnMRecAdFailedEvent", &DovEdozizEvedazo::OnMRecAdFailedEvent);
  Bind(this, on.clicked, "OnMRecAdClickedEvent", &DovEdozizEvedazo::OnMRecAdClickedEvent);
  Bind(this, on.revenuePaid, "OnMRecAdRevenuePaidEvent",
       &DovEdozizEvedazo::OnMRecAdRevenuePaidEvent);
  // Creates the view once, after its handlers are bound. MRecAdUnitId must be filled in by now.
  // The view's visibility is a separate matter, handled through ToggleMRecVisibility.
  Sdk().CreateAdView(AdFormat::MRec, MRecAdUnitId, platform::AdViewPosition::BottomCenter);
}

// Binds the hidden event alone, since closing the ad is what triggers the next load. The first
// load is started here, after the binding.
void DovEdozizEvedazo::InitializeAppOpenAds() {
  Bind(this, Sdk().events(AdFormat::AppOpen).hidden, "OnAppOpenDismissedEvent",
       &DovEdozizEvedazo::OnAppOpenDismissedEvent);
  LoadAppOpen();
}

// ---- Interstitial

void DovEdozizEvedazo::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Interstitial loaded");
  // A success ends the run of failures. After three failures with waits of 2, 4 and 8 seconds, a
  // load that succeeds here makes the next failure wait 2 seconds again.
  interstitialRetryAttempt = 0;
}

// Each failure schedules exactly one further load, so the chain goes on until a load succeeds.
// NextRetryDelay raises the counter through its reference: the first failure takes it from 0 to 1
// and waits 2 seconds, the second from 1 to 2 and waits 4.
void DovEdozizEvedazo::OnInterstitialFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
  const float delay = NextRetryDelay(interstitialRetryAttempt);
  engine::LogWarning("Interstitial failed to load with error code: {}", CodeName(errorInfo));
  // The method is found by its name at run time, so renaming LoadInterstitial means changing this
  // string as well; the compiler will not notice a mismatch.
  Invoke("LoadInterstitial", delay);
}

// An ad that could not be shown is replaced at once. The retry counter is left alone because it
// counts failed loads, not failed displays.
void DovEdozizEvedazo::InterstitialFailedToDisplayEvent(const std::string&,
                                                        const AdErrorInfo& errorInfo,
                                                        const AdInfo&) {
  engine::LogWarning("Interstitial failed to display with error code: {}", CodeName(errorInfo));
  LoadInterstitial();
}

void DovEdozizEvedazo::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Interstitial dismissed");
  // Closing the ad uses it up, so the replacement is requested now to give it the longest time to
  // arrive before the next show.
  LoadInterstitial();
}

void DovEdozizEvedazo::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Interstitial revenue paid");
}

// ---- Rewarded video

void DovEdozizEvedazo::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

// Works like the interstitial's failure handler but on rewardedRetryAttempt, so the two formats
// back off independently. The string must match the name of LoadRewardedAd.
void DovEdozizEvedazo::OnRewardedAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
  const float delay = NextRetryDelay(rewardedRetryAttempt);
  engine::LogWarning("Rewarded ad failed to load with error code: {}", CodeName(errorInfo));
  Invoke("LoadRewardedAd", delay);
}

void DovEdozizEvedazo::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                        const AdErrorInfo& errorInfo,
                                                        const AdInfo&) {
  engine::LogWarning("Rewarded ad failed to display with error code: {}", CodeName(errorInfo));
  // Loads a new video without running the reward callback: a video that never appeared earns
  // nothing.
  LoadRewardedAd();
}

void DovEdozizEvedazo::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded ad displayed");
}

void DovEdozizEvedazo::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded ad clicked");
}

// Leaves onVideoSuccessReward untouched, because the reward event may still follow the closing of
// the ad and needs the callback then.
void DovEdozizEvedazo::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded ad dismissed");
  LoadRewardedAd();
}

// Runs the callback of the latest ShowRewardedAd call. An empty one, as left by the overload
// without arguments, ends the handler after the log line. The reward's own details are ignored, so
// the callback alone decides what the player gets.
void DovEdozizEvedazo::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&,
                                                       const AdInfo&) {
  engine::LogInfo("Rewarded ad received reward");
  // A copy: the callback may show another video, which replaces the slot.
  if (!onVideoSuccessReward) return;
  // Assigning to a std::function while its target is running would destroy the captures that
  // target is still using; the local copy keeps them alive until the call returns.
  const OnVideoSuccessReward callback = onVideoSuccessReward;
  callback();
}

void DovEdozizEvedazo::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded ad revenue paid");
}

// ---- Rewarded interstitial

void DovEdozizEvedazo::OnRewardedInterstitialAdLoadedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded interstitial ad loaded");
  rewardedInterstitialRetryAttempt = 0;
}

// Keeps its own counter, so a long run of failures here leaves the waits of the other two formats
// unchanged.
void DovEdozizEvedazo::OnRewardedInterstitialAdFailedEvent(const std::string&,
                                                           const AdErrorInfo& errorInfo) {
  const float delay = NextRetryDelay(rewardedInterstitialRetryAttempt);
  engine::LogWarning("Rewarded interstitial ad failed to load with error code: {}",
                     CodeName(errorInfo));
  Invoke("LoadRewardedInterstitialAd", delay);
}

void DovEdozizEvedazo::OnRewardedInterstitialAdFailedToDisplayEvent(const std::string&,
                                                                    const AdErrorInfo& errorInfo,
                                                                    const AdInfo&) {
  engine::LogWarning("Rewarded interstitial ad failed to display with error code: {}",
                     CodeName(errorInfo));
  LoadRewardedInterstitialAd();
}

void DovEdozizEvedazo::OnRewardedInterstitialAdDisplayedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded interstitial ad displayed");
}

void DovEdozizEvedazo::OnRewardedInterstitialAdClickedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded interstitial ad clicked");
}

// Closing this ad requests the next one immediately, without a delay and without changing the
// counter.
void DovEdozizEvedazo::OnRewardedInterstitialAdDismissedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded interstitial ad dismissed");
  LoadRewardedInterstitialAd();
}

void DovEdozizEvedazo::OnRewardedInterstitialAdReceivedRewardEvent(const std::string&,
                                                                   const AdReward&, const AdInfo&) {
  // Only logged: onVideoSuccessReward belongs to the rewarded video and is not run for this
  // format.
  engine::LogInfo("Rewarded interstitial ad received reward");
}

void DovEdozizEvedazo::OnRewardedInterstitialAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Rewarded interstitial ad revenue paid");
}

// ---- Banner and medium rectangle: logged only

void DovEdozizEvedazo::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Banner ad loaded");
}

// Schedules no retry and keeps no counter, unlike the full-screen formats.
void DovEdozizEvedazo::OnBannerAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
  engine::LogWarning("Banner ad failed to load with error code: {}", CodeName(errorInfo));
}

void DovEdozizEvedazo::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Banner ad clicked");
}

void DovEdozizEvedazo::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("Banner ad revenue paid");
}

void DovEdozizEvedazo::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("MRec ad loaded");
}

// As with the banner, a failure is logged and no new load is requested from here.
void DovEdozizEvedazo::OnMRecAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
  engine::LogWarning("MRec ad failed to load with error code: {}", CodeName(errorInfo));
}

void DovEdozizEvedazo::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("MRec ad clicked");
}

void DovEdozizEvedazo::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo&) {
  engine::LogInfo("MRec ad revenue paid");
}

// ---- App-open

void DovEdozizEvedazo::OnAppOpenDismissedEvent(const std::string&, const AdInfo&) {
  // Replaces the ad just closed, so that one can be ready for the next return to the foreground.
  LoadAppOpen();
}

}  // namespace services
