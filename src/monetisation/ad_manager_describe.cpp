// What the driver, scene data and invoking by name see of the ad manager.
#include "engine/core/description.h"
#include "engine/core/log.h"
#include "monetisation/ad_manager.h"

// A callback can only be given by code; as a value it reads as whether one is pending.
template <>
struct engine::ValueCodec<monetisation::AdManager::RewardVideoCallback> {
  // Only whether a target is stored can be read back. The specialisation has to come before
  // Describe uses the field, or the primary template would be instantiated instead.
  static Value Encode(const monetisation::AdManager::RewardVideoCallback& f) {
    return static_cast<bool>(f);
  }
  // Writes the reason through error unconditionally, so callers must pass a valid pointer; the
  // target callback is left as it was.
  static bool Decode(const Value&, monetisation::AdManager::RewardVideoCallback*,
                     std::string* error) {
    *error = "a callback is given by code, not as a value";
    return false;
  }
};

namespace monetisation {

// The names given here are the ones Invoke looks up for delayed calls: ShowAd, RequestAdWithDelay,
// ShowRatePopUp and ShowSharePopUp must stay spelled as RunActions, RequestAd and
// CheckAndDisplayPopUp pass them.
void AdManager::Describe(engine::Description<AdManager>& d) {
  using T = AdManager;
  d.Static("instance", &T::instance);
  d.Field("Loading", &T::Loading);
  d.Field("Game_Category", &T::Game_Category);
  d.Field("menuAdDelay", &T::menuAdDelay);
  // Awake fills this from the settings only while it is empty, so a value given earlier wins;
  // ShareUrl works the same way.
  d.Field("AllCommonUrl", &T::AllCommonUrl);
  d.Field("RatingPopInLevels", &T::RatingPopInLevels);
  d.Field("SharingPopInLevels", &T::SharingPopInLevels);
  d.Field("ShareUrl", &T::ShareUrl);
  d.Field("IsMenuAdOpened", &T::IsMenuAdOpened);
  d.Field("PopUpDelayTime", &T::PopUpDelayTime);
  d.Field("AdIndexAtRAdsList", &T::AdIndexAtRAdsList);
  d.Field("AdIndexAtVideoRAdsList", &T::AdIndexAtVideoRAdsList);
  d.Field("WelcomeGiftReward", &T::WelcomeGiftReward);
  d.Field("RewardToWatchAnotherVideo", &T::RewardToWatchAnotherVideo);
  d.Field("RateDesc", &T::RateDesc);
  d.Field("ShareDesc", &T::ShareDesc);
  // Always six slots: a list of another length is refused.
  d.Property(
      "AdInPages", [](T* t) { return std::vector<int>(t->AdInPages.begin(), t->AdInPages.end()); },
      [](T* t, std::vector<int> slots) {
        // The array cannot grow, so a longer list would be copied past its end, and a shorter one
        // would leave old values in the last slots.
        if (slots.size() != t->AdInPages.size()) {
          engine::LogWarning("AdManager: AdInPages takes exactly 6 slots, not {}; unchanged",
                             slots.size());
          return;
        }
        // Values are copied as given. RunActions counts a slot as on only when it holds its index
        // plus one, so slot 3 needs a 4.
        std::copy(slots.begin(), slots.end(), t->AdInPages.begin());
      });
  d.Field("RotationAdsList", &T::RotationAdsList);
  d.Field("RotationVideoAdsList", &T::RotationVideoAdsList);
  // RequestAd and ShowAd add this to LastAdShownTime on each call, so a change moves the next due
  // time at once, but a load already scheduled keeps its old time.
  d.Field("AdDelay", &T::AdDelay);
  d.Field("LcAdDelay", &T::LcAdDelay);
  d.Field("LfAdDelay", &T::LfAdDelay);
  d.Field("PreLfAdDelay", &T::PreLfAdDelay);
  d.Field("LsAdDelay", &T::LsAdDelay);
  d.Field("RateCoins", &T::RateCoins);
  d.Field("ShareCoins", &T::ShareCoins);
  d.Field("VideoRewardCoins", &T::VideoRewardCoins);
  d.Field("VideoRewardType", &T::VideoRewardType);
  d.Field("LastAdShownTime", &T::LastAdShownTime);
  // A picture by the name the renderer knows it under; an empty name is none.
  d.Property(
      "menuAdImg", [](T* t) { return t->menuAdImg ? t->menuAdImg->name : std::string(); },
      [](T* t, std::string picture) {
        // Mirrors the getter, which reads a missing picture as an empty name, so a value read out
        // can be written back unchanged.
        if (picture.empty())
          t->menuAdImg.reset();
        else
          t->menuAdImg = engine::Sprite::Named(std::move(picture));
      });
  d.Field("MenuAdImgLink", &T::MenuAdImgLink);
  d.Field("MenuAdLinkTo", &T::MenuAdLinkTo);
  d.Field("MgLink", &T::MgLink);
  d.Field("ExitLink", &T::ExitLink);
  d.Field("IsMenuLoaded", &T::IsMenuLoaded);
  d.Field("MenuAdUrl", &T::MenuAdUrl);
  d.Property(
      "MgImgList",
      [](T* t) {
        std::vector<std::string> names;
        // Empty names are kept, so positions in the result match those in the list.
        for (const engine::Sprite& s : t->MgImgList) names.push_back(s.name);
        return names;
      },
      [](T*, std::vector<std::string>) {
        engine::LogWarning("AdManager: MgImgList holds downloaded pictures and is not set");
      });
  d.Field("MgImgLinkList", &T::MgImgLinkList);
  d.Field("MgLinkToList", &T::MgLinkToList);
  d.Field("RewardSuccessEvent", &T::RewardSuccessEvent);
  // A count of 2 or more leaves the next advance a single step, as its search ends at 3.
  d.Field("RotationAdCheckCount", &T::RotationAdCheckCount);
  d.Field("RotationVideoAdCheckCount", &T::RotationVideoAdCheckCount);

  d.Op("RunActions", &T::RunActions);
  d.Op("RequestAd", &T::RequestAd);
  d.Op("RequestAdWithDelay", &T::RequestAdWithDelay);
  d.Op("ShowAd", &T::ShowAd);
  d.Op("RequestRewardVideo", &T::RequestRewardVideo);
  d.Op("SetInitialAdIndex", &T::SetInitialAdIndex);
  d.Op("setNextInterstitialAdIndex", &T::setNextInterstitialAdIndex);
  d.Op("setNextVideoAdIndex", &T::setNextVideoAdIndex);
  d.Op("CheckAndDisplayPopUp", &T::CheckAndDisplayPopUp);
  d.Op("ShowRatePopUp", &T::ShowRatePopUp);
  d.Op("ShowSharePopUp", &T::ShowSharePopUp);
  d.Op("isWifi_OR_Data_Availble", &T::isWifi_OR_Data_Availble);
  d.Op("SubmitScore", &T::SubmitScore);
  d.Op("UnlockAchievements", &T::UnlockAchievements);
  d.Op("ShowLeaderBoards", &T::ShowLeaderBoards);
  d.Op("ShowAchievements", &T::ShowAchievements);
  d.Op("ShowMoreGames", &T::ShowMoreGames);
  d.Op("ShowToast", &T::ShowToast);
  d.Op("ShowSocialBtns", &T::ShowSocialBtns);
  d.Op("HideSocialBtns", &T::HideSocialBtns);
  d.Op("ShowLCMoreGames", &T::ShowLCMoreGames);
  d.Op("HideLCMoreGames", &T::HideLCMoreGames);
  d.Op("GoToPush", &T::GoToPush);
  d.Op("FacebookShare", &T::FacebookShare);
  d.Op("ShareIT", &T::ShareIT);
  d.Op("YoutubeSubscribe", &T::YoutubeSubscribe);
  d.Op("TwitterFollow", &T::TwitterFollow);
  d.Op("FBLike", &T::FBLike);
  d.Op("InstagramFollow", &T::InstagramFollow);
  // ShowRewardVideoWithCallback has no entry, because its callback argument cannot be decoded from
  // a value.
  d.Op("ShowRewardVideo", &T::ShowRewardVideo);
  d.Op("VideoWatchedSuccessfully", &T::VideoWatchedSuccessfully);
  // Routines, started by name.
  d.Op("AddCoinsWithDelay", &T::StartAddCoinsWithDelay);
  d.Op("LoadFirstScene", &T::LoadFirstScene);
  // Registered under the routine's name but bound to the plain starter method, which returns
  // nothing.
  d.Op("OpenMenuScene", &T::StartOpenMenuScene);
}

}  // namespace monetisation
