/*
 * Keeps the player's sign-in state and finds the achievement slot for a completed level. Awake
 * loads the identifiers and resets the once-per-run check; CheckAutoSignIn then reads the stored
 * answer that SignInCallback writes on success. The remaining service calls log or do nothing.
 */
#include "services/games_services/play_services_controller.h"

#include <algorithm>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/settings/settings.h"
#include "platform/social/social.h"

namespace services {

namespace {

std::vector<std::string> AchievementIdsFromSettings() {
  std::vector<std::string> ids =
      platform::Settings::Current().GetStringList("games_services.achievement_ids");
  // A wrong count only warns, and the resize below makes the list fit: 7 identifiers gain three
  // empty slots, 12 lose their last two.
  if (ids.size() != PlayServicesController::kAchievementCount) {
    engine::LogWarning(
        "settings: games_services.achievement_ids holds {} identifiers, not {}; the missing "
        "slots stay empty and extra ones are left out",
        ids.size(), PlayServicesController::kAchievementCount);
  }
  ids.resize(PlayServicesController::kAchievementCount);
  return ids;
}

}  // namespace

void PlayServicesController::Describe(engine::Description<PlayServicesController>& d) {
  using T = PlayServicesController;
  d.Field("IsCheckedSignIn", &T::IsCheckedSignIn);
  d.Field("UnlockAchievementsInLvls", &T::UnlockAchievementsInLvls);
  d.Field("AchievementIds", &T::AchievementIds);
  d.Field("leaderboardId", &T::leaderboardId);
  d.Op("CheckAutoSignIn", &T::CheckAutoSignIn);
  d.Op("SignIn", &T::SignIn);
  d.Op("SignInCallback", &T::SignInCallback);
  d.Op("ShowLeaderBoards", &T::ShowLeaderBoards);
  d.Op("ShowAchievements", &T::ShowAchievements);
  d.Op("Check_UnlockAchievement", &T::Check_UnlockAchievement);
  d.Op("SubmitScoreToLB", &T::SubmitScoreToLB);
}

void PlayServicesController::Awake() {
  instance = this;
  IsCheckedSignIn = false;
  // The settings replace whatever AchievementIds and leaderboardId held before Awake.
  AchievementIds = AchievementIdsFromSettings();
  leaderboardId = platform::Settings::Current().GetString("games_services.leaderboard_id");
}

void PlayServicesController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayServicesController::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  // The flag is stored as text. A missing key reads as "false", so a new player takes the explicit
  // sign-in path.
  if (platform::PreferenceStore::Current().GetString(kIsGoogleAuthenticate, "false") == "false") {
    SignIn();
  } else {
    engine::LogInfo("Signed in before: the games service signs the player in in the background");
  }
  // Set on both paths and whatever SignIn achieved, so later calls return at once until an Awake
  // resets it.
  IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
  // Where the sign-in request to the games service belongs; its answer is SignInCallback.
  engine::LogInfo("SignIn: no games service on this device to sign in to");
}

void PlayServicesController::SignInCallback(bool success) {
  if (success) {
    engine::LogInfo(" Signed in!");
    // Only success is written. A later failure leaves an earlier "true" in the store, and the next
    // run's check still takes the player as signed in before.
    platform::PreferenceStore::Current().SetString(kIsGoogleAuthenticate, "true");
  } else {
    engine::LogInfo("(Rorezirezev) Sign-in failed...");
  }
}

void PlayServicesController::ShowLeaderBoards() {
  engine::LogInfo("ShowLeaderBoards called");
}

void PlayServicesController::ShowAchievements() {
  engine::LogInfo("ShowAchievements called");
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
  engine::LogInfo("Check_UnlockAchievement: level {}", LvlNo);
  const auto it =
      std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  // A level that is not listed earns nothing and ends here.
  if (it == UnlockAchievementsInLvls.end()) return;
  // The slot is the level's position in the list: with levels {5, 10, 20}, level 10 gives slot 1.
  // Its range follows the length of UnlockAchievementsInLvls, not kAchievementCount.
  const auto slot = static_cast<int>(it - UnlockAchievementsInLvls.begin());
  engine::LogInfo("Check_UnlockAchievement: achievement slot {}", slot);
  // Reporting AchievementIds[slot] would follow once signed in; no service takes it here.
  (void)platform::Social::Current().LocalUserAuthenticated();
}

void PlayServicesController::SubmitScoreToLB(int /*score*/) {}

}  // namespace services
