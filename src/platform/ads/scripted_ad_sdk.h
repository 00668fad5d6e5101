#pragma once
// The network for headless runs and tests: every answer is scripted, nothing is drawn. Unless
// told otherwise it initialises, fills every load and plays every show to its end with the
// reward, each answered at the next DeliverEvents; a show may be told to stay on screen for a
// while first. It records every request it is given.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_sdk.h"

namespace platform {

class ScriptedAdSdk : public AdSdk {
 public:
  struct Load {
    bool fill = true;
    AdErrorCode error = AdErrorCode::NoFill;  // when it does not fill
    static Load Fill() { return {}; }
    static Load Fail(AdErrorCode code) { return {false, code}; }
  };

  enum class Ending {
    RewardThenHidden,     // a rewarded ad grants its reward, then the player closes it
    HiddenThenReward,     // the reward arrives after the close
    HiddenWithoutReward,  // the player closes it early
    DisplayFailure,       // it never reaches the screen
    StaysOpen,            // on screen until CloseShowingAd
  };
  struct Show {
    Ending ending = Ending::RewardThenHidden;
    AdErrorCode error = AdErrorCode::AdDisplayFailed;  // for DisplayFailure
    AdReward reward{"coins", 1};
    bool clicked = false;  // the player taps the ad while it shows
    // How long it stays on screen, in real time, before it ends as above; 0: it ends in the
    // delivery that shows it.
    double seconds = 0.0;
  };

  struct Request {
    std::string what;  // "LoadAd", "ShowAd", "CreateAdView", ...
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    double gameTime = 0.0;  // engine time when it was made
  };

  std::string_view networkName() const override { return "Scripted"; }

  // The answers to the next loads (or shows) of a format, in order; when they run out, the
  // default answer of the format.
  void ScriptLoads(AdFormat format, std::vector<Load> answers);
  void SetDefaultLoad(AdFormat format, Load answer);
  void ScriptShows(AdFormat format, std::vector<Show> answers);
  void SetDefaultShow(AdFormat format, Show answer);
  const Load& DefaultLoad(AdFormat format) { return ScriptOf(format).defaultLoad; }
  const Show& DefaultShow(AdFormat format) { return ScriptOf(format).defaultShow; }

  // Holding keeps the SDK uninitialised until FinishInitialization.
  void HoldInitialization(bool hold) { holdInitialization_ = hold; }
  void FinishInitialization();
  // The player closes a StaysOpen ad.
  void CloseShowingAd(bool rewarded);
  // An event as a real SDK raises it, from its own thread.
  void PostFromAnyThread(AdEvent event) { Post(std::move(event)); }

  const std::vector<Request>& requests() const { return requests_; }
  int CountRequests(std::string_view what, AdFormat format) const;
  // Game times of the requests of one kind and format, oldest first.
  std::vector<double> RequestTimes(std::string_view what, AdFormat format) const;
  void ClearRequests() { requests_.clear(); }
  // The key the game handed over, to check that it did.
  const std::string& givenSdkKey() const { return sdkKey(); }

 protected:
  void BeginInitialize() override { initializeAsked_ = true; }
  void BeginLoad(AdFormat format, const std::string& unit) override;
  void BeginShow(AdFormat format, const std::string& unit) override;
  void Advance() override;
  void Requested(std::string_view request, AdFormat format, const std::string& unit) override;

 private:
  struct Script {
    std::deque<Load> loads;
    Load defaultLoad;
    std::deque<Show> shows;
    Show defaultShow;
  };
  Script& ScriptOf(AdFormat format) { return scripts_[static_cast<int>(format)]; }
  void PlayShow(const Show& show);
  void EndShow(const Show& show);
  static double UnscaledNow();
  void End(bool rewarded, bool rewardFirst);

  Script scripts_[std::size(kAllAdFormats)];
  std::vector<std::pair<AdFormat, std::string>> pendingLoads_;
  bool pendingShow_ = false;
  bool initializeAsked_ = false;
  bool holdInitialization_ = false;
  AdReward openReward_;
  // The show on screen until its time is up.
  std::optional<Show> timedShow_;
  double timedShowEnds_ = 0.0;  // unscaled engine time
  std::vector<Request> requests_;
};

}  // namespace platform
