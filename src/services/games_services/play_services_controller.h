#pragma once
// The game's one contact with games services: sign-in, leaderboards, achievements. No
// games-services SDK is built in, so this remembers whether the player ever signed in, decides
// when a sign-in attempt is due, and maps a completed level to its achievement slot; the calls
// that would reach the service only log.
//
// The achievement and leaderboard identifiers are the deployment's (games_services.* in the
// settings), read when the controller is created. Reach it through `instance`.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace services {

class PlayServicesController : public engine::Behaviour {
  DV_BEHAVIOUR(PlayServicesController, engine::Behaviour)
 public:
  static constexpr std::string_view kIsGoogleAuthenticate = "IsGoogleAuthenticate";
  static constexpr std::size_t kAchievementCount = 10;

  static inline PlayServicesController* instance = nullptr;

  // The automatic sign-in check has run in this run of the game.
  bool IsCheckedSignIn = false;
  // Levels that earn an achievement; a level's first position here is its slot.
  std::vector<int> UnlockAchievementsInLvls;
  // One games-service identifier per slot.
  std::vector<std::string> AchievementIds = std::vector<std::string>(kAchievementCount);
  std::string leaderboardId;

  static void Describe(engine::Description<PlayServicesController>& d);

  void Awake() override;
  void OnDestroy() override;

  // At the first menu report of a run: an explicit sign-in for a player who never signed in,
  // nothing for one the service signs in silently.
  void CheckAutoSignIn();
  void SignIn();
  void SignInCallback(bool success);
  void ShowLeaderBoards();
  void ShowAchievements();
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);
};

}  // namespace services
