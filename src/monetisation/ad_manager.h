#pragma once
// The centre of the monetisation framework. Every page reports itself with RunActions; from
// its settings the ad manager decides whether an interstitial follows and after which delay,
// paces interstitials by one global interval, rotates between the ad networks, holds the
// pending reward of a rewarded video, pays follow rewards and opens the menu at start-up.
// It lives on the start-up scene's surviving root for the whole run; reach it through
// `instance`.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/sprite.h"
#include "services/android_bridge/web_view_controller.h"

namespace monetisation {

class EngagementPages;

class AdManager : public engine::Behaviour {
  DV_BEHAVIOUR(AdManager, engine::Behaviour)
 public:
  enum class PageType { Menu, LvlSelection, Upgrade, InGame, LC, LF, PreLF };
  enum class RewardType { WelcomeGift, Coins, DoubleCoins, Resume, WatchVideoAgain };
  enum class RewardDescType { WelcomeGift, WatchVideo, Sharing, Rating, Notification, Other };
  enum class GameCategory { Driving, Simulation, Action, Racing, Casual, Tapping, Match3, Other };

  // Their names, for the driver and scene data ("LC", "Rating") and the log.
  friend constexpr auto DescribeEnum(PageType) {
    using E = PageType;
    return std::to_array<engine::EnumName<E>>(
        {{"Menu", E::Menu}, {"LvlSelection", E::LvlSelection}, {"Upgrade", E::Upgrade},
         {"InGame", E::InGame}, {"LC", E::LC}, {"LF", E::LF}, {"PreLF", E::PreLF}});
  }
  friend constexpr auto DescribeEnum(RewardType) {
    using E = RewardType;
    return std::to_array<engine::EnumName<E>>({{"WelcomeGift", E::WelcomeGift},
                                               {"Coins", E::Coins},
                                               {"DoubleCoins", E::DoubleCoins},
                                               {"Resume", E::Resume},
                                               {"WatchVideoAgain", E::WatchVideoAgain}});
  }
  friend constexpr auto DescribeEnum(RewardDescType) {
    using E = RewardDescType;
    return std::to_array<engine::EnumName<E>>(
        {{"WelcomeGift", E::WelcomeGift}, {"WatchVideo", E::WatchVideo}, {"Sharing", E::Sharing},
         {"Rating", E::Rating}, {"Notification", E::Notification}, {"Other", E::Other}});
  }
  friend constexpr auto DescribeEnum(GameCategory) {
    using E = GameCategory;
    return std::to_array<engine::EnumName<E>>(
        {{"Driving", E::Driving}, {"Simulation", E::Simulation}, {"Action", E::Action},
         {"Racing", E::Racing}, {"Casual", E::Casual}, {"Tapping", E::Tapping},
         {"Match3", E::Match3}, {"Other", E::Other}});
  }

  struct RewardVideoCallback : std::function<void(bool rewarded)> {
    using std::function<void(bool)>::function;
    RewardVideoCallback() = default;
  };

  static inline AdManager* instance = nullptr;

  engine::Ref<engine::GameObject> Loading;
  GameCategory Game_Category = GameCategory::Driving;
  float menuAdDelay = 1.0f;
  std::string AllCommonUrl;  // from the settings when created
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  std::string ShareUrl;  // from the settings when created
  bool IsMenuAdOpened = false;
  float PopUpDelayTime = 1.0f;
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int WelcomeGiftReward = 0;
  int RewardToWatchAnotherVideo = 0;
  std::string RateDesc;
  std::string ShareDesc;
  std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90;
  float LcAdDelay = 0.0f;
  float LfAdDelay = 0.0f;
  float PreLfAdDelay = 0.0f;
  float LsAdDelay = 0.0f;
  int RateCoins = 0;
  int ShareCoins = 0;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;
  float LastAdShownTime = -90.0f;  // −AdDelay, set again when created
  std::optional<engine::Sprite> menuAdImg;
  std::string MenuAdImgLink;
  std::string MenuAdLinkTo;
  std::string MgLink;
  std::string ExitLink;
  bool IsMenuLoaded = false;
  std::string MenuAdUrl;
  std::vector<engine::Sprite> MgImgList;  // an empty name until downloaded
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  RewardVideoCallback RewardSuccessEvent;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;

  static void Describe(engine::Description<AdManager>& d);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Page reports and interstitials.
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void RequestAd();
  void RequestAdWithDelay();
  void ShowAd();
  void RequestRewardVideo() {}  // the ad SDK bridge keeps a video loaded by itself
  void SetInitialAdIndex();
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  bool CheckAndDisplayPopUp(int LvlNo);
  void ShowRatePopUp();
  void ShowSharePopUp();
  bool isWifi_OR_Data_Availble() const;

  // Forwarding to games services, the web-view bridge and the higher pages.
  void SubmitScore(int score);
  void UnlockAchievements(int LvlNo);
  void ShowLeaderBoards();
  void ShowAchievements();
  void ShowMoreGames();
  void ShowToast(std::string msg);
  void ShowSocialBtns();
  void HideSocialBtns();
  void ShowLCMoreGames();
  void HideLCMoreGames();
  void GoToPush();

  // Social actions; each pays `rewardCoins` 2 s later when above 0.
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void FBLike(int rewardCoins);
  void InstagramFollow(int rewardCoins);

  // Rewarded videos: recorded here, shown by the RewardedVideoPresenter, which reports back.
  void ShowRewardVideo(int coins, RewardType type);
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  void VideoWatchedSuccessfully(bool isRewarded);
  engine::Coroutine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
  // For button bindings and the driver, which cannot hand over a routine.
  void StartAddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);

  // Start-up.
  void LoadFirstScene();
  engine::Coroutine OpenMenuScene(float waitTime, bool IsFromXml);
  void StartOpenMenuScene(float waitTime, bool IsFromXml);
  void OnSceneLoaded(const engine::Scene& scene);

  // The rating, sharing and follow pages live above this layer and register themselves here;
  // null takes a registration back.
  static void RegisterEngagementPages(EngagementPages* pages);

  // The category document's address for `category`; empty outside the eight categories.
  static std::string CategoryUrl(GameCategory category);

 private:
  void SetShown(engine::GameObject* object, bool shown);
  void CheckAutoSignIn();
  void OpenSocialPage(std::string_view settingKey, std::string_view usedKey, int rewardCoins);
  void PayFollowReward(int rewardCoins);
  void MoveVideoRotationOn();
  static void AdvanceRotation(const std::vector<int>& list, int& index, int& checkCount);

  // Hands the web-view bridge the configured more-games and exit pages.
  struct Links : services::WebViewController::LinkSource {
    explicit Links(const AdManager& ads) : ads(ads) {}
    std::string ExitLink() const override { return ads.ExitLink; }
    std::string MgLink() const override { return ads.MgLink; }
    const AdManager& ads;
  };

  int sceneLoadedToken_ = 0;
  Links links_{*this};
};

std::string Name(AdManager::PageType v);
std::string Name(AdManager::RewardType v);
std::string Name(AdManager::RewardDescType v);
std::string Name(AdManager::GameCategory v);

}  // namespace monetisation
