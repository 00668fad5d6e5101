#pragma once
// The one piece of the game that talks to the ad SDK. It hands the SDK the account's key,
// keeps an interstitial and a rewarded video loaded (a failed load is retried after 2, 4, 8,
// 16, 32 and then every 64 seconds; a shown ad is replaced at once), keeps an app-open ad for
// the return to the foreground, and shows or removes the bottom banner. Callers are never
// told that an ad failed: it is logged and loaded again.
//
// Lives on an object of the first scene and survives every scene change; a second copy
// destroys itself. Reach it through `instance`.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "platform/ads/ad_error.h"
#include "platform/ads/ad_info.h"

namespace services {

class DovEdozizEvedazo : public engine::Behaviour {
  DV_BEHAVIOUR(DovEdozizEvedazo, engine::Behaviour)
 public:
  // Runs when the player has earned a rewarded video's reward. It may run after the page that
  // asked for the video has gone (the SDK may report the reward after the ad has closed), so
  // it must not hold on to objects that can be destroyed.
  struct OnVideoSuccessReward : std::function<void()> {
    using std::function<void()>::function;
    OnVideoSuccessReward() = default;
  };

  static inline DovEdozizEvedazo* instance = nullptr;
  // The callback of the rewarded video shown last; never cleared.
  static inline OnVideoSuccessReward onVideoSuccessReward;

  // The ad units, read from the settings when the bridge is created.
  static inline std::string InterstitialAdUnitId;
  static inline std::string RewardedAdUnitId;
  static inline std::string BannerAdUnitId;
  static inline std::string AppOpenAdUnitId;
  static inline std::string RewardedInterstitialAdUnitId;
  static inline std::string MRecAdUnitId;

  // Consecutive load failures since the last successful load.
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;
  bool isMRecShowing = false;

  static void Describe(engine::Description<DovEdozizEvedazo>& d);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // What the game asks for. Each returns at once.
  void ShowInterstitial();
  void ShowRewardedAd(OnVideoSuccessReward Reward);
  void ShowRewardedAd() { ShowRewardedAd(OnVideoSuccessReward()); }  // no callback (buttons)
  void ShowBanner(int bannerPosition);                               // an SDK banner-position code
  void HideBanner();
  void ShowAppOpen();
  void ShowRewardedInterstitialAd();
  void ToggleMRecVisibility();

  // One load request each; the retries invoke the first three by name.
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();
  void LoadAppOpen();

  // Each registers this bridge's handlers for one format, then starts the format.
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeRewardedInterstitialAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void InitializeAppOpenAds();

  // Revenue reporting would go here; nothing records revenue yet.
  void TrackAdRevenue(platform::AdInfo adInfo);

  // SDK event handlers.
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId,
                                 const platform::AdErrorInfo& errorInfo);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                        const platform::AdErrorInfo& errorInfo,
                                        const platform::AdInfo& adInfo);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                        const platform::AdErrorInfo& errorInfo,
                                        const platform::AdInfo& adInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                       const platform::AdReward& reward,
                                       const platform::AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

  void OnRewardedInterstitialAdLoadedEvent(const std::string& adUnitId,
                                           const platform::AdInfo& adInfo);
  void OnRewardedInterstitialAdFailedEvent(const std::string& adUnitId,
                                           const platform::AdErrorInfo& errorInfo);
  void OnRewardedInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                                    const platform::AdErrorInfo& errorInfo,
                                                    const platform::AdInfo& adInfo);
  void OnRewardedInterstitialAdDisplayedEvent(const std::string& adUnitId,
                                              const platform::AdInfo& adInfo);
  void OnRewardedInterstitialAdClickedEvent(const std::string& adUnitId,
                                            const platform::AdInfo& adInfo);
  void OnRewardedInterstitialAdDismissedEvent(const std::string& adUnitId,
                                              const platform::AdInfo& adInfo);
  void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& adUnitId,
                                                   const platform::AdReward& reward,
                                                   const platform::AdInfo& adInfo);
  void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& adUnitId,
                                                const platform::AdInfo& adInfo);

  void OnBannerAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

  void OnMRecAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnMRecAdFailedEvent(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
  void OnMRecAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

  void OnAppOpenDismissedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

 private:
  void OnSdkInitializedEvent();
  // One more failure on `attempt`; the delay before the next load, in seconds.
  static float NextRetryDelay(int& attempt);

  int deliveryHook_ = 0;
};

}  // namespace services
