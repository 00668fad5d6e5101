// The ad manager's calls to the outside: games services, the web-view bridge, the pages of
// other layers, and the social actions that pay follow rewards.
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "monetisation/ad_manager.h"
#include "monetisation/lc_more_games.h"
#include "platform/android/url_opening.h"
#include "platform/prefs/preference_store.h"
#include "platform/settings/settings.h"
#include "services/android_bridge/web_view_controller.h"
#include "services/games_services/play_services_controller.h"

namespace monetisation {

namespace {

constexpr float kFollowRewardDelay = 2.0f;

// Looks the instance up on every call, so callers must test the result; a null one has already
// been logged under the operation's name.
services::PlayServicesController* GamesServices(std::string_view operation) {
  if (!services::PlayServicesController::instance)
    engine::LogWarning("AdManager.{}: no games services in this run", operation);
  return services::PlayServicesController::instance;
}

services::WebViewController* WebView(std::string_view operation) {
  if (!services::WebViewController::instance)
    engine::LogWarning("AdManager.{}: no web-view bridge in this run", operation);
  return services::WebViewController::instance;
}

}  // namespace

// Part of every Menu report, so a run without games services logs the warning each time the menu
// is reported.
void AdManager::CheckAutoSignIn() {
  if (auto* games = GamesServices("CheckAutoSignIn")) games->CheckAutoSignIn();
}

void AdManager::SubmitScore(int score) {
  if (auto* games = GamesServices("SubmitScore")) games->SubmitScoreToLB(score);
}

void AdManager::UnlockAchievements(int LvlNo) {
  if (auto* games = GamesServices("UnlockAchievements")) games->Check_UnlockAchievement(LvlNo);
}

void AdManager::ShowLeaderBoards() {
  if (auto* games = GamesServices("ShowLeaderBoards")) games->ShowLeaderBoards();
}

void AdManager::ShowAchievements() {
  if (auto* games = GamesServices("ShowAchievements")) games->ShowAchievements();
}

void AdManager::ShowMoreGames() {
  if (auto* web = WebView("ShowMoreGames")) web->ShowMoreGames();
}

void AdManager::ShowToast(std::string msg) {
  // The text is taken by value and moved on, so it is not copied again here.
  if (auto* web = WebView("ShowToast")) web->ShowToastMsg(std::move(msg));
}

void AdManager::ShowLCMoreGames() {
  // Unlike the helpers above, a missing page is passed over without a warning.
  if (LCMoreGames::instance) LCMoreGames::instance->Open();
}

void AdManager::HideLCMoreGames() {
  if (LCMoreGames::instance) LCMoreGames::instance->Close();
}

void AdManager::GoToPush() {
  engine::SceneManager::LoadScene("PushController");
}

// ---- Social actions

void AdManager::PayFollowReward(int rewardCoins) {
  // Zero or less starts no routine, so an action without a reward leaves nothing pending.
  if (rewardCoins > 0)
    StartCoroutine(AddCoinsWithDelay(kFollowRewardDelay, rewardCoins, RewardDescType::Sharing));
}

// CallPlugin is static, so no WebView lookup comes first and a missing instance is not logged
// here.
void AdManager::FacebookShare(int rewardCoins) {
  services::WebViewController::CallPlugin("FBShare", ShareUrl);  // a failure throws past the reward
  PayFollowReward(rewardCoins);
}

void AdManager::ShareIT() {
  // The reward kind crosses to the plugin as a plain number, here 2, so reordering RewardDescType
  // changes what the plugin receives. No reward is started on this side.
  services::WebViewController::CallPlugin("shareIt",
                                          static_cast<std::int32_t>(RewardDescType::Sharing));
}

// Shared by the four follow actions, which differ only in the settings key and the preference key.
// Opening comes first, so if it throws, neither the mark nor the reward follows.
void AdManager::OpenSocialPage(std::string_view settingKey, std::string_view usedKey,
                               int rewardCoins) {
  platform::android::OpenURL(platform::Settings::Current().GetString(settingKey));
  // Flags are kept as text, as in CheckAndDisplayPopUp, so readers must compare with "true" rather
  // than ask for a boolean.
  platform::PreferenceStore::Current().SetString(usedKey, "true");
  // Paid whether or not the player follows: there is no way to know.
  PayFollowReward(rewardCoins);
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
  OpenSocialPage("links.youtube_url", "YoutubeUsed", rewardCoins);
}

void AdManager::TwitterFollow(int rewardCoins) {
  OpenSocialPage("links.twitter_url", "TwitterUsed", rewardCoins);
}

void AdManager::FBLike(int rewardCoins) {
  OpenSocialPage("links.facebook_url", "FacebookUsed", rewardCoins);
}

void AdManager::InstagramFollow(int rewardCoins) {
  OpenSocialPage("links.instagram_url", "InstagramUsed", rewardCoins);
}

}  // namespace monetisation
