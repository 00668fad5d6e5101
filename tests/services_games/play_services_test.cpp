// The games-services controller: when a sign-in attempt is due, what a sign-in result keeps,
// and which achievement slot a completed level maps to.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/settings/settings.h"
#include "platform/social/social.h"
#include "services/games_services/play_services_controller.h"

namespace {

using services::PlayServicesController;

constexpr const char* kSignInLine = "SignIn: no games service on this device to sign in to";
constexpr const char* kBackgroundLine =
    "Signed in before: the games service signs the player in in the background";

// Stands in for the social layer and reports the player as signed in. The count lives in the
// fixture, so it stays readable after this object has been handed over.
struct CountingSocial : platform::Social {
  explicit CountingSocial(int* asked) : asked(asked) {}
  bool LocalUserAuthenticated() override {
    ++*asked;
    return true;
  }
  int* asked;
};

struct PlayServices : ::testing::Test {
  PlayServices() {
    // Both services are process-wide, so the ones they replace are kept for the destructor.
    // Putting those back also removes the counting object before the counter it points to is gone.
    previousStore = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
    previousSocial = platform::Social::SetCurrent(std::make_unique<CountingSocial>(&socialAsked));
  }
  ~PlayServices() override {
    platform::Social::SetCurrent(std::move(previousSocial));
    platform::PreferenceStore::SetCurrent(std::move(previousStore));
  }
  // A fresh run of the game: the start-up scene with the controller.
  PlayServicesController* Start() {
    // The earlier engine, if there is one, is destroyed first, so a controller pointer from a
    // previous Start() must not be used again. Preferences and the social count live outside the
    // engine and carry over, which is what lets a test play several runs.
    engine.emplace();
    engine->scenes().AddScene("Start", [] {
      engine::GameObject::Create("PlayServices")->AddComponent<PlayServicesController>();
    });
    engine->LoadSceneNow(0);
    // Lines written while the scene loads fall before this mark and do not appear in Lines().
    engine::LogLinesSince(0, &since);
    return PlayServicesController::instance;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const engine::LogLine& l : engine::LogLinesSince(since, nullptr)) out.push_back(l.text);
    return out;
  }

  std::unique_ptr<platform::PreferenceStore> previousStore;
  std::unique_ptr<platform::Social> previousSocial;
  int socialAsked = 0;
  std::optional<engine::Engine> engine;
  std::uint64_t since = 0;
};

// An absent value and "false" lead to an attempt, while "true" and also "yes" count as signed in
// before, so the comparison is with "false" and not with "true". Two reports must leave a single
// line, because the first sets IsCheckedSignIn and the second stops there.
TEST_F(PlayServices, TheSignInIsTriedAtTheFirstMenuReportOfARunUnlessTheServiceSignsInSilently) {
  struct Case {
    std::optional<std::string> stored;  // "IsGoogleAuthenticate", absent when empty
    bool signIn;
  };
  const Case cases[] = {{std::nullopt, true}, {"false", true}, {"true", false}, {"yes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    // Each case gets an empty store, so a value saved for one case cannot make the absent case
    // look present.
    platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
    if (c.stored) platform::PreferenceStore::Current().SetString("IsGoogleAuthenticate", *c.stored);
    PlayServicesController* games = Start();
    ASSERT_NE(games, nullptr);
    EXPECT_FALSE(games->IsCheckedSignIn);
    games->CheckAutoSignIn();
    games->CheckAutoSignIn();  // later menu reports of the same run
    EXPECT_TRUE(games->IsCheckedSignIn);
    EXPECT_EQ(Lines(), std::vector<std::string>{c.signIn ? kSignInLine : kBackgroundLine});
  }
}

// Three runs share one store. A failed sign-in saves nothing, so the second run still makes its
// attempt; the successful one saves "true", and the third run leaves the sign-in to the service.
TEST_F(PlayServices, TheCheckRunsAgainInTheNextRunAndASuccessfulSignInEndsTheAttempts) {
  Start()->CheckAutoSignIn();
  PlayServicesController* games = Start();
  EXPECT_FALSE(games->IsCheckedSignIn) << "cleared when the controller is created";
  games->SignInCallback(false);
  EXPECT_FALSE(platform::PreferenceStore::Current().HasKey("IsGoogleAuthenticate"));
  games->CheckAutoSignIn();
  games->SignInCallback(true);
  EXPECT_EQ(platform::PreferenceStore::Current().GetString("IsGoogleAuthenticate"), "true");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"(Rorezirezev) Sign-in failed...", kSignInLine,
                                               " Signed in!"}));

  Start()->CheckAutoSignIn();
  EXPECT_EQ(Lines(), std::vector<std::string>{kBackgroundLine});
}

// With the list 5, 10, 15, 10, 20, level 10 gives slot 1 although it also stands at position 3.
// The repeated entry still takes up a place, so level 20 gives slot 4. Levels 7 and 0 are not
// listed and give no slot.
TEST_F(PlayServices, ACompletedLevelMapsToItsFirstPositionInTheListAsTheSlot) {
  struct Case {
    int level;
    std::optional<int> slot;
  };
  // Level 10 is listed twice: its first position counts.
  const Case cases[] = {{5, 0}, {10, 1}, {15, 2}, {20, 4}, {7, std::nullopt}, {0, std::nullopt}};
  PlayServicesController* games = Start();
  // Replaced after the controller has started, so the check must read the list at the time of the
  // call.
  games->UnlockAchievementsInLvls = {5, 10, 15, 10, 20};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::LogLinesSince(0, &since);
    // The counter runs on through all the cases, so the difference is what counts: one question
    // for a listed level, none for an unlisted one.
    const int askedBefore = socialAsked;
    games->Check_UnlockAchievement(c.level);
    std::vector<std::string> expected{"Check_UnlockAchievement: level " + std::to_string(c.level)};
    if (c.slot)
      expected.push_back("Check_UnlockAchievement: achievement slot " + std::to_string(*c.slot));
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(socialAsked - askedBefore, c.slot ? 1 : 0) << "the social layer is asked for a slot";
  }
}

// The controller holds ten slots whatever the settings list. With two identifiers given, the other
// eight stay empty strings and a warning names the number found.
TEST_F(PlayServices, TheIdentifiersComeFromTheSettingsAndAShortListLeavesEmptySlots) {
  PlayServicesController* games = Start();
  ASSERT_EQ(games->AchievementIds.size(), 10u);
  EXPECT_EQ(games->AchievementIds[0], "PLACEHOLDER_ACHIEVEMENT_1");
  EXPECT_EQ(games->AchievementIds[9], "PLACEHOLDER_ACHIEVEMENT_10");
  EXPECT_EQ(games->leaderboardId, "PLACEHOLDER_LEADERBOARD");

  // A copy, because the current settings are about to be replaced. If the parse fails, the test
  // ends before the replacement and there is nothing to put back.
  const platform::Settings before = platform::Settings::Current();
  std::string error;
  auto deployed = platform::Settings::Parse(
      "[games_services]\nleaderboard_id = \"LB\"\nachievement_ids = [\"A\", \"B\"]\n",
      "deploy.toml", &error);
  ASSERT_TRUE(deployed) << error;
  platform::Settings::SetCurrent(*deployed);
  games = Start();
  // Put back before the checks, so a failing one cannot leave the test's settings behind. The
  // controller read its values during Start() and keeps them.
  platform::Settings::SetCurrent(before);
  EXPECT_EQ(games->leaderboardId, "LB");
  EXPECT_EQ(games->AchievementIds,
            (std::vector<std::string>{"A", "B", "", "", "", "", "", "", "", ""}));
  bool warned = false;
  // Reads the log from its beginning, because the warning is written while the controller starts,
  // before the mark that Lines() uses.
  for (const engine::LogLine& l : engine::LogLinesSince(0, nullptr))
    warned |= l.level == engine::LogLevel::Warning &&
              l.text.find("games_services.achievement_ids holds 2") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
