/*
 * Runs a click-through tour of the ad and reward features, joined by scene loads: menu, level
 * selection, upgrade, then the in-game page, whose buttons lead to the level-complete or
 * level-failed page. Two things outlive a scene: the coin balance in the preference store and
 * InGameSample::CurrentLvl, a static set before the in-game scene loads. Pages that others must
 * reach publish a static instance pointer in Awake and clear it in OnDestroy, so it is tested
 * before use. Calls to the ad manager go through Ads, which logs a warning and gives null when
 * there is none.
 */
#include "samples/sample_pages.h"
#include "engine/core/description.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/saturating.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tween.h"
#include "frontend/loading/scene_names.h"
#include "monetisation/ad_manager.h"
#include "monetisation/coins_added_pop_up.h"
#include "platform/prefs/preference_store.h"
#include "samples/reminder_plan_page.h"
#include "services/ads/ad_controller.h"

namespace samples {

namespace {

using monetisation::AdManager;
using PageType = AdManager::PageType;
namespace scene_name = frontend::scene_name;

platform::PreferenceStore& Store() {
  return platform::PreferenceStore::Current();
}

// The text in what only names the feature in the warning. Callers must still test the result, as a
// scene can run without an ad manager.
AdManager* Ads(std::string_view what) {
  if (!AdManager::instance) engine::LogWarning("Samples: no ad manager for {}", what);
  return AdManager::instance;
}

void Report(PageType page, int level, int score) {
  if (AdManager* ads = Ads("RunActions")) ads->RunActions(page, level, score);
}

void ShowCoins(engine::Text* label) {
  if (label) label->text = CoinsLabel();
}

// The sample balance only grows or shrinks here, and stops at the ends of int.
void AddToMyCoins(int value) {
  // Reads, adds and writes back in one go: a balance of 100 plus 1000 is stored as 1100. Labels do
  // not follow by themselves, so callers call ShowCoins afterwards.
  Store().SetInt(kMyCoins, engine::SaturatingAdd(MyCoins(), value));
}

// Hands the coins to the ad manager's reward path; the sample balance is not touched.
void ShowCoinsVideo() {
  if (AdManager* ads = Ads("ShowRewardVideo"))
    ads->ShowRewardVideo(kVideoCoins, AdManager::RewardType::Coins);
}

// Rebuilds the scene's objects, while static members and stored preferences keep their values.
// That is how the level number gets through a retry.
void ReloadCurrentScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

// The level-complete and level-failed panels drop in from 1000 units above their place.
void DropIn(engine::GameObject* panel) {
  if (!panel) return;
  // A drop still running from an earlier opening would go on moving the panel, so it is stopped
  // before the position is reset. The reset comes before MoveFrom because the panel's current
  // place is where the movement ends.
  engine::Tween::Stop(panel);
  panel->transform().SetLocalPosition(engine::Vec3(0.0f));
  engine::Tween::MoveFrom(
      panel,
      engine::TweenArgs{{"y", 1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
}

}  // namespace

// Until the first write the store has no entry and the starting 100 is returned without being
// saved. After that the stored value counts, even when it is 0.
int MyCoins() {
  return Store().GetInt(kMyCoins, kStartingCoins);
}

std::string CoinsLabel() {
  return "Coins:" + std::to_string(MyCoins());
}

// ---- MenuSample ----

void MenuSample::Describe(engine::Description<MenuSample>& d) {
  using T = MenuSample;
  d.Field("CoinsTxt", &T::CoinsTxt);
  d.Op("PlayClick", &T::PlayClick);
  d.Op("WatchVideo", &T::WatchVideo);
  d.Op("LBClick", &T::LBClick);
  d.Op("ACHClick", &T::ACHClick);
  d.Op("MoreGamesClick", &T::MoreGamesClick);
  d.Op("SubmitScore", &T::SubmitScore);
  d.Op("ShowAd", &T::ShowAd);
  d.Op("ShowRewardVideoAd", &T::ShowRewardVideoAd);
  d.Op("LoadIronSourceAd", &T::LoadIronSourceAd);
  d.Op("ShowIronSourceAd", &T::ShowIronSourceAd);
  d.Op("ShowIronSourceVideoAd", &T::ShowIronSourceVideoAd);
  d.Op("FBLoginClick", &T::FBLoginClick);
  d.Op("FBShareClick", &T::FBShareClick);
  d.Op("ValidateIronSource", &T::ValidateIronSource);
}

// Level 1 and score 0 are fixed fillers here, since no level is being played on this page.
void MenuSample::Start() {
  ShowCoins(CoinsTxt.get());
  Report(PageType::Menu, 1, 0);
}

void MenuSample::PlayClick() {
  engine::SceneManager::LoadScene(scene_name::kLevelSelectionSample);
}

void MenuSample::WatchVideo() {
  AdManager* ads = Ads("WatchVideo");
  if (!ads) return;
  // The callback keeps its own reference to the label and does not capture the page, because the
  // video ends some time after this method has returned.
  engine::Ref<engine::Text> label = CoinsTxt;
  ads->ShowRewardVideoWithCallback([label](bool rewarded) {
    // An end without reward changes neither the balance nor the label. A rewarded one saves the
    // coins first, so the label and the popup follow a balance that is already stored.
    if (!rewarded) return;
    AddToMyCoins(kVideoCoins);
    ShowCoins(label.get());
    if (monetisation::CoinsAddedPopUp::instance)
      monetisation::CoinsAddedPopUp::instance->Open(kVideoCoins,
                                                    AdManager::RewardDescType::WatchVideo);
  });
}

void MenuSample::LBClick() {
  if (AdManager* ads = Ads("ShowLeaderBoards")) ads->ShowLeaderBoards();
}

void MenuSample::ACHClick() {
  if (AdManager* ads = Ads("ShowAchievements")) ads->ShowAchievements();
}

void MenuSample::MoreGamesClick() {
  if (AdManager* ads = Ads("ShowMoreGames")) ads->ShowMoreGames();
}

void MenuSample::SubmitScore() {
  if (AdManager* ads = Ads("SubmitScore")) ads->SubmitScore(1000);
}

// Fires four ad manager features in a row from one button. RunActions is called directly, not
// through Report, because the manager has already been looked up and tested.
void MenuSample::ShowAd() {
  AdManager* ads = Ads("ShowAd");
  if (!ads) return;
  ads->ShowAd();
  ads->RunActions(PageType::Menu, 1, 0);
  ads->ShowLCMoreGames();
  ads->ShowRatePopUp();
}

// Unlike WatchVideo, this leaves the reward to the ad manager, so the page's coin label is not
// refreshed.
void MenuSample::ShowRewardVideoAd() {
  ShowCoinsVideo();
}

// This and the next two handlers call the ad controller's static functions, so they do not depend
// on an ad manager being present.
void MenuSample::LoadIronSourceAd() {
  services::AdController::LoadIronSourceInterstitial();
}

void MenuSample::ShowIronSourceAd() {
  services::AdController::ShowIronSourceInterstitial();
}

void MenuSample::ShowIronSourceVideoAd() {
  services::AdController::ShowIronSourceRewardVideo();
}

// ---- LevelSelectionSample ----

void LevelSelectionSample::Describe(engine::Description<LevelSelectionSample>& d) {
  using T = LevelSelectionSample;
  d.Static("instance", &T::instance);
  d.Field("CoinsTxt", &T::CoinsTxt);
  d.Op("BackClick", &T::BackClick);
  d.Op("LevelClick", &T::LevelClick);
  d.Op("WatchVideo", &T::WatchVideo);
  d.Op("AddCoins", &T::AddCoins);
}

void LevelSelectionSample::Awake() {
  instance = this;
}

void LevelSelectionSample::OnDestroy() {
  // Clears the pointer only if it is still this page's own. If a newer page's Awake has already
  // replaced it, the newer page stays reachable.
  if (instance == this) instance = nullptr;
}

void LevelSelectionSample::Start() {
  ShowCoins(CoinsTxt.get());
  Report(PageType::LvlSelection, 1, 0);
}

void LevelSelectionSample::BackClick() {
  engine::SceneManager::LoadScene(scene_name::kMenuSample);
}

void LevelSelectionSample::LevelClick(int LvlIndex) {
  // An index outside the buttons is pulled to the nearest one: 0 becomes 1 and 14 becomes 10.
  const int level = std::clamp(LvlIndex, kFirstLevel, kLastLevel);
  if (level != LvlIndex)
    engine::LogWarning(
        "LevelSelectionSample: level {} is not one of the buttons {} to {}; using {}", LvlIndex,
        kFirstLevel, kLastLevel, level);
  // Stored in a static because the upgrade scene comes in between; the in-game page reads it only
  // in its Start.
  InGameSample::CurrentLvl = level;
  engine::SceneManager::LoadScene(scene_name::kUpgradeSample);
}

void LevelSelectionSample::WatchVideo() {
  ShowCoinsVideo();
}

// A negative value takes coins away. The label is rewritten from the stored balance, not from the
// value passed in.
void LevelSelectionSample::AddCoins(int value) {
  AddToMyCoins(value);
  ShowCoins(CoinsTxt.get());
}

// ---- UpgradeSample ----

void UpgradeSample::Describe(engine::Description<UpgradeSample>& d) {
  using T = UpgradeSample;
  d.Static("instance", &T::instance);
  d.Field("CoinsTxt", &T::CoinsTxt);
  d.Op("BackClick", &T::BackClick);
  d.Op("CarClick", &T::CarClick);
  d.Op("WatchVideo", &T::WatchVideo);
  d.Op("AddCoins", &T::AddCoins);
}

void UpgradeSample::Awake() {
  instance = this;
}

void UpgradeSample::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UpgradeSample::Start() {
  ShowCoins(CoinsTxt.get());
  Report(PageType::Upgrade, 1, 0);
}

void UpgradeSample::BackClick() {
  engine::SceneManager::LoadScene(scene_name::kLevelSelectionSample);
}

// The index is ignored: each car button opens the same in-game scene.
void UpgradeSample::CarClick(int /*lvlIndex*/) {
  engine::SceneManager::LoadScene(scene_name::kInGameSample);
}

void UpgradeSample::WatchVideo() {
  ShowCoinsVideo();
}

void UpgradeSample::AddCoins(int value) {
  AddToMyCoins(value);
  ShowCoins(CoinsTxt.get());
}

// ---- InGameSample ----

void InGameSample::Describe(engine::Description<InGameSample>& d) {
  using T = InGameSample;
  d.Static("CurrentLvl", &T::CurrentLvl);
  d.Field("LCBtn", &T::LCBtn);
  d.Field("LFBtn", &T::LFBtn);
  d.Field("LvlNo", &T::LvlNo);
  d.Op("EnableBtns", &T::EnableBtns);
  d.Op("LCClick", &T::LCClick);
  d.Op("LFClick", &T::LFClick);
  d.Op("WatchToContinueClick", &T::WatchToContinueClick);
}

void InGameSample::Start() {
  // Both result buttons stay locked for the first three seconds, until EnableBtns runs.
  if (LCBtn) LCBtn->interactable = false;
  if (LFBtn) LFBtn->interactable = false;
  // If this scene is opened without passing the level selection first, CurrentLvl still has its
  // initial 0 and the label reads "Level0".
  if (LvlNo) LvlNo->text = "Level" + std::to_string(CurrentLvl);
  Report(PageType::InGame, CurrentLvl, 0);
  // The method is given as a string, so renaming EnableBtns means changing this text as well.
  Invoke("EnableBtns", kButtonsLockedSeconds);
}

void InGameSample::EnableBtns() {
  if (LCBtn) LCBtn->interactable = true;
  if (LFBtn) LFBtn->interactable = true;
}

void InGameSample::LCClick() {
  if (LevelCompleteSample::instance) LevelCompleteSample::instance->Open();
}

// A crash first opens the continue offer. The level-failed page has registered itself with that
// offer in its own Awake.
void InGameSample::LFClick() {
  if (engagement::PreLFPage::instance) {
    engagement::PreLFPage::instance->Open();
    return;
  }
  // Without the offer in the scene the crash goes straight to the level-failed page.
  engine::LogWarning("InGameSample: no continue offer; failing the level");
  if (LevelFailSample::instance) LevelFailSample::instance->Open();
}

void InGameSample::WatchToContinueClick() {
  // The offer handles the click first, then the video is requested; the callback below decides how
  // the race ends.
  if (engagement::PreLFPage::instance) engagement::PreLFPage::instance->WatchVideoBtnClick();
  AdManager* ads = Ads("WatchToContinueClick");
  if (!ads) return;
  // The ad manager shows the video through the ad SDK bridge and also reports an end without
  // reward, which the bridge alone does not.
  ads->ShowRewardVideoWithCallback([](bool rewarded) {
    if (rewarded) {
      engine::LogInfo("InGameSample: rewarded; the race goes on");
      return;
    }
    // The page is looked up when the video ends, not when it starts, so a page destroyed meanwhile
    // is simply not opened.
    if (LevelFailSample::instance) LevelFailSample::instance->Open();
  });
}

// ---- LevelCompleteSample ----

void LevelCompleteSample::Describe(engine::Description<LevelCompleteSample>& d) {
  using T = LevelCompleteSample;
  d.Static("instance", &T::instance);
  d.Field("LvlCompleteCoins", &T::LvlCompleteCoins);
  d.Field("score", &T::score);
  d.Field("CoinsTxt", &T::CoinsTxt);
  d.Field("PopUp", &T::PopUp);
  d.Op("Open", &T::Open);
  d.Op("Close", &T::Close);
  d.Op("RetryBtnClick", &T::RetryBtnClick);
  d.Op("NextBtnClick", &T::NextBtnClick);
  d.Op("WatchVideoDoubleReward", &T::WatchVideoDoubleReward);
}

void LevelCompleteSample::Awake() {
  // The pointer is set before the page hides itself, so LCClick can still find the inactive object
  // and open it.
  instance = this;
  gameObject()->SetActive(false);
}

void LevelCompleteSample::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelCompleteSample::Open() {
  gameObject()->SetActive(true);
  // Written at each opening, so an amount doubled earlier on this page is the one shown.
  if (CoinsTxt) CoinsTxt->text = "Reward:" + std::to_string(LvlCompleteCoins);
  DropIn(PopUp.get());
  Report(PageType::LC, InGameSample::CurrentLvl, score);
}

void LevelCompleteSample::Close() {
  engine::SceneManager::LoadScene(scene_name::kMenuSample);
}

// CurrentLvl is left alone, so the same level starts again.
void LevelCompleteSample::RetryBtnClick() {
  ReloadCurrentScene();
}

void LevelCompleteSample::NextBtnClick() {
  // Raised before the reload, because the new in-game page reads it in Start: from level 4 the
  // next label is "Level5".
  InGameSample::CurrentLvl = engine::SaturatingAdd(InGameSample::CurrentLvl, 1);
  ReloadCurrentScene();
}

void LevelCompleteSample::WatchVideoDoubleReward() {
  AdManager* ads = Ads("WatchVideoDoubleReward");
  if (!ads) return;
  ads->ShowRewardVideoWithCallback([](bool rewarded) {
    // The popup may have gone with its scene while the video played.
    LevelCompleteSample* page = instance;
    if (!rewarded || !page) return;
    // Doubles what the page holds now, so two rewarded videos take 1000 to 2000 and then 4000,
    // stopping at the largest int. Only the page's figure changes, not the stored balance.
    page->LvlCompleteCoins = engine::SaturatingMul(page->LvlCompleteCoins, 2);
    if (page->CoinsTxt) page->CoinsTxt->text = "Reward:" + std::to_string(page->LvlCompleteCoins);
  });
}

// ---- LevelFailSample ----

void LevelFailSample::Describe(engine::Description<LevelFailSample>& d) {
  using T = LevelFailSample;
  d.Static("instance", &T::instance);
  d.Field("PopUp", &T::PopUp);
  d.Op("Open", &T::Open);
  d.Op("Close", &T::Close);
  d.Op("RetryBtnClick", &T::RetryBtnClick);
}

void LevelFailSample::Awake() {
  instance = this;
  // Hands the continue offer this page through the LevelFailedPage interface, which lets it call
  // Open without knowing the sample class.
  engagement::PreLFPage::RegisterLevelFailedPage(this);
  gameObject()->SetActive(false);
}

void LevelFailSample::OnDestroy() {
  // Undoes the registration from Awake, so the offer is not left with a pointer to a destroyed
  // page.
  engagement::PreLFPage::UnregisterLevelFailedPage(this);
  if (instance == this) instance = nullptr;
}

void LevelFailSample::Open() {
  gameObject()->SetActive(true);
  DropIn(PopUp.get());
  // A failed level is reported with score 0, whereas the level-complete page sends its score
  // field.
  Report(PageType::LF, InGameSample::CurrentLvl, 0);
}

void LevelFailSample::Close() {
  engine::SceneManager::LoadScene(scene_name::kMenuSample);
}

void LevelFailSample::RetryBtnClick() {
  ReloadCurrentScene();
}

// The results are discarded; the calls matter for making the types known. A new page type needs
// its own line here.
void RegisterSampleTypes() {
  (void)engine::TypeOf<MenuSample>();
  (void)engine::TypeOf<LevelSelectionSample>();
  (void)engine::TypeOf<UpgradeSample>();
  (void)engine::TypeOf<InGameSample>();
  (void)engine::TypeOf<LevelCompleteSample>();
  (void)engine::TypeOf<LevelFailSample>();
  (void)engine::TypeOf<ReminderPlanPage>();
}

}  // namespace samples
