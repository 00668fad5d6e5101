/*
 * Shows one follow button at a time, rotating through the platforms not yet followed. The
 * preference store keeps both the followed flags and the position to try next, so the rotation
 * carries on from one opening to the next. Enabling the object or calling Open sets the labels and
 * runs GetBtnDisplay, which does the search; a click sends its action to the ad manager and then
 * searches again.
 */
#include "engagement/prompts/social_btns_controller.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engagement/prompts/prompt_pages.h"
#include "engine/core/description.h"
#include "engine/core/log.h"
#include "monetisation/ad_manager.h"
#include "platform/prefs/preference_store.h"

namespace engagement {

namespace {

constexpr int kPositions = static_cast<int>(SocialBtnsController::kUsedKeys.size());
// The spelling is part of the saved data: changing it would lose the stored position and restart
// the rotation at Facebook.
constexpr std::string_view kPositionKey = "ScocialBtnType";

// A missing key reads as not followed, and any stored value other than "false" as followed. The
// position indexes kUsedKeys directly, so it must lie within 0 to 3.
bool Followed(int position) {
  return platform::PreferenceStore::Current().GetString(SocialBtnsController::kUsedKeys[position],
                                                        "false") != "false";
}

void SetLabel(engine::Text* label, int coins) {
  if (label) label->text = std::to_string(coins);
}

monetisation::AdManager* Ads(const char* what) {
  if (!monetisation::AdManager::instance)
    engine::LogWarning("SocialBtnsController: no ad manager for {}", what);
  return monetisation::AdManager::instance;
}

}  // namespace

void SocialBtnsController::Describe(engine::Description<SocialBtnsController>& d) {
  using T = SocialBtnsController;
  d.Static("instance", &T::instance);
  d.Field("FacebookBtn", &T::FacebookBtn);
  d.Field("YoutubeBtn", &T::YoutubeBtn);
  d.Field("TwitterBtn", &T::TwitterBtn);
  d.Field("InstagramBtn", &T::InstagramBtn);
  d.Field("FBCoinsTxt", &T::FBCoinsTxt);
  d.Field("YoutubeCoinsTxt", &T::YoutubeCoinsTxt);
  d.Field("TwitterCoinsTxt", &T::TwitterCoinsTxt);
  d.Field("InstagramCoinsTxt", &T::InstagramCoinsTxt);
  d.Field("FBRewardCoins", &T::FBRewardCoins);
  d.Field("YoutubeRewardCoins", &T::YoutubeRewardCoins);
  d.Field("TwitterRewardCoins", &T::TwitterRewardCoins);
  d.Field("InstagramRewardCoins", &T::InstagramRewardCoins);
  d.Field("BtnType", &T::BtnType);
  d.Field("IsFoundPossibility", &T::IsFoundPossibility);
  d.Op("Open", &T::Open);
  d.Op("Close", &T::Close);
  d.Op("hideAllBtns", &T::hideAllBtns);
  d.Op("GetBtnDisplay", &T::GetBtnDisplay);
  d.Op("FacebookBtnClick", &T::FacebookBtnClick);
  d.Op("YoutubeBtnClick", &T::YoutubeBtnClick);
  d.Op("TwitterBtnClick", &T::TwitterBtnClick);
  d.Op("InstagramBtnClick", &T::InstagramBtnClick);
}

void SocialBtnsController::Awake() {
  instance = this;
  RegisterPromptPages();
}

void SocialBtnsController::OnEnable() {
  Open();
}

void SocialBtnsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SocialBtnsController::Open() {
  if (opening_) return;
  // SetActive may run OnEnable, which calls Open again; the flag turns that inner call away so the
  // labels and the search run once per opening.
  opening_ = true;
  gameObject()->SetActive(true);
  opening_ = false;
  if (!gameObject()->activeInHierarchy()) return;  // its page is hidden: runs when it shows
  SetLabel(FBCoinsTxt, FBRewardCoins);
  SetLabel(YoutubeCoinsTxt, YoutubeRewardCoins);
  SetLabel(TwitterCoinsTxt, TwitterRewardCoins);
  SetLabel(InstagramCoinsTxt, InstagramRewardCoins);
  BtnType = platform::PreferenceStore::Current().GetInt(kPositionKey, 0);
  hideAllBtns();
  GetBtnDisplay();
}

void SocialBtnsController::Close() {
  gameObject()->SetActive(false);
}

// The order must match kUsedKeys, since one position picks both the button and its followed flag.
engine::GameObject* SocialBtnsController::ButtonAt(int position) const {
  switch (position) {
    case 0:
      return FacebookBtn;
    case 1:
      return YoutubeBtn;
    case 2:
      return TwitterBtn;
    case 3:
      return InstagramBtn;
    default:
      return nullptr;
  }
}

void SocialBtnsController::hideAllBtns() {
  for (int position = 0; position < kPositions; ++position)
    if (engine::GameObject* button = ButtonAt(position)) button->SetActive(false);
}

void SocialBtnsController::GetBtnDisplay() {
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  for (;;) {
    hideAllBtns();
    IsFoundPossibility = false;
    bool anyLeft = false;
    for (int position = 0; position < kPositions; ++position) anyLeft |= !Followed(position);
    // With everything followed, the buttons stay hidden and the stored position is left as it was.
    if (!anyLeft) return;  // checked first in every pass, so the walk always ends

    // Example: a stored 4 is past the end, so 0 is written and the loop repeats; if Facebook is
    // followed, 1 is written; if YouTube is not, its button shows, BtnType is 1 and 2 is stored
    // for next time.
    const int t = store.GetInt(kPositionKey, 0);
    BtnType = t;
    int next = 0;
    if (t >= 0 && t < kPositions) {
      if (!Followed(t)) {
        if (engine::GameObject* button = ButtonAt(t)) button->SetActive(true);
        IsFoundPossibility = true;
        store.SetInt(kPositionKey, t + 1);  // 4 after Instagram: the next search wraps
        return;
      }
      next = t + 1 < kPositions ? t + 1 : 0;
    } else if (t < -kPositions) {
      // Walking a far-off value up one step at a time would stall the game; it ends at
      // Facebook either way.
      engine::LogWarning(
          "SocialBtnsController: \"ScocialBtnType\" {} is out of range; starting at "
          "Facebook",
          t);
      next = 0;
    } else {
      // From -2 the passes store -1 and then 0, so at most four of them lead up to Facebook.
      next = t < 0 ? t + 1 : 0;  // negatives walk up; 4 and above start again
    }
    store.SetInt(kPositionKey, next);
  }
}

void SocialBtnsController::FacebookBtnClick() {
  if (auto* ads = Ads("a Facebook like")) ads->FBLike(FBRewardCoins);
  // Runs with or without an ad manager. The position was already advanced when this button
  // appeared, so the search starts from the platform after it.
  GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
  if (auto* ads = Ads("a YouTube subscription")) ads->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
  if (auto* ads = Ads("a Twitter follow")) ads->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
  if (auto* ads = Ads("an Instagram follow")) ads->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}

}  // namespace engagement
