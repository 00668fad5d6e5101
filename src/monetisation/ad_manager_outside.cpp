// The ad manager's calls to the outside: games services, the web-view bridge, the pages of
// other layers, and the social actions that pay follow rewards.
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "monetisation/ad_manager.h"
#include "monetisation/lc_more_games.h"
#include "platform/android/android_java.h"
#include "platform/android/url_opening.h"
#include "platform/prefs/preference_store.h"
#include "platform/settings/settings.h"

namespace monetisation {

namespace {

constexpr std::string_view kPluginClass = "com.kestova.webviewhandler.WebViewActivity";
constexpr float kFollowRewardDelay = 2.0f;

void NotYet(std::string_view operation, std::string_view what) {
  engine::LogWarning("AdManager.{}: no {} in this game yet", operation, what);
}

}  // namespace

void AdManager::CheckAutoSignIn() {
  NotYet("CheckAutoSignIn", "games services");
}

void AdManager::SubmitScore(int /*score*/) {
  NotYet("SubmitScore", "games services");
}

void AdManager::UnlockAchievements(int /*LvlNo*/) {
  NotYet("UnlockAchievements", "games services");
}

void AdManager::ShowLeaderBoards() {
  NotYet("ShowLeaderBoards", "games services");
}

void AdManager::ShowAchievements() {
  NotYet("ShowAchievements", "games services");
}

void AdManager::ShowMoreGames() {
  NotYet("ShowMoreGames", "web-view bridge");
}

void AdManager::ShowToast(std::string msg) {
  engine::LogWarning("AdManager.ShowToast: no web-view bridge in this game yet; \"{}\" not shown",
                     msg);
}

void AdManager::ShowLCMoreGames() {
  if (LCMoreGames::instance) LCMoreGames::instance->Open();
}

void AdManager::HideLCMoreGames() {
  if (LCMoreGames::instance) LCMoreGames::instance->Close();
}

void AdManager::GoToPush() {
  engine::SceneManager::LoadScene("PushController");
}

// ---- Social actions

void AdManager::CallPlugin(std::string_view method, std::string_view stringArgument,
                           std::optional<int> intArgument) {
  // The handle is released when it goes out of scope; an error goes on to the caller.
  platform::android::AndroidJavaClass plugin(kPluginClass);
  if (intArgument)
    plugin.CallStatic(method, static_cast<std::int32_t>(*intArgument));
  else
    plugin.CallStatic(method, stringArgument);
}

void AdManager::PayFollowReward(int rewardCoins) {
  if (rewardCoins > 0)
    StartCoroutine(AddCoinsWithDelay(kFollowRewardDelay, rewardCoins, RewardDescType::Sharing));
}

void AdManager::FacebookShare(int rewardCoins) {
  CallPlugin("FBShare", ShareUrl, std::nullopt);  // a failure throws past the reward
  PayFollowReward(rewardCoins);
}

void AdManager::ShareIT() {
  CallPlugin("shareIt", {}, static_cast<int>(RewardDescType::Sharing));
}

void AdManager::OpenSocialPage(std::string_view settingKey, std::string_view usedKey,
                               int rewardCoins) {
  platform::android::OpenURL(platform::Settings::Current().GetString(settingKey));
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
