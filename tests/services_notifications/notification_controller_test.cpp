// The reminder planner: how many reminders of the series are missing from the stored time,
// where the plan goes on from, the stepping through reminders and the text rotation.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/datetime/date_time.h"
#include "platform/prefs/preference_store.h"
#include "services/notifications/notification_controller.h"
#include "support/engine_test.h"

namespace {

using platform::DateTime;
using services::NotificationController;

// Keeps the store that was current before the test. As the first base of PlannerTest it is
// destroyed after the engine, so a component torn down with its scene still meets the in-memory
// store.
struct RestoreStore {
  std::unique_ptr<platform::PreferenceStore> previous;
  ~RestoreStore() {
    platform::PreferenceStore::SetCurrent(std::move(previous));
    NotificationController::SetCategorySource({});
  }
};

struct PlannerTest : RestoreStore, dravolin_test::EngineTest {
  PlannerTest() {
    // SetCurrent hands back the store it replaces. The swap comes before the scene is built, so
    // whatever the component reads or writes as it starts goes to an empty store.
    previous = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
    BuildScene("planner", [this] {
      planner = engine::GameObject::Create("NotificationController")
                    ->AddComponent<NotificationController>();
    });
    Frames(1);
  }
  static platform::PreferenceStore& Store() { return platform::PreferenceStore::Current(); }
  // A later start whose stored plan ends `hours` from now.
  void StoredHoursAhead(double hours) {
    Store().SetString("firstTime", "false");
    Store().SetString("NotificationTime", DateTime::Now().AddHours(hours).ToText());
  }
  // Measured from the planner's static currentTime, not a new Now(), so call it after planning.
  static double HoursFromNow(DateTime t) {
    return DateTime::HoursBetween(NotificationController::currentTime, t);
  }
  NotificationController* planner = nullptr;
};

TEST_F(PlannerTest, TheFirstPlanStoresNowAndPlansTheWholeSeries) {
  const DateTime before = DateTime::Now();
  planner->GetTimeNSetNotification();
  EXPECT_EQ(Store().GetString("firstTime"), "false");
  EXPECT_EQ(planner->NoOfNotificationsToSet, 1);
  const auto stored = DateTime::Parse(Store().GetString("NotificationTime"));
  ASSERT_TRUE(stored);
  // Exact equality: the stored text must bring back the very same DateTime, with nothing rounded
  // off.
  EXPECT_EQ(*stored, NotificationController::lasttime);
  EXPECT_GE(*stored, before);
}

struct PlanCase {
  const char* name;
  double storedHours;   // from now
  int expectedCount;    // -1: the earlier count stays
  double expectedLast;  // hours from now; the stored time when it is that
};

struct PlanTable : PlannerTest, ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanTable, CountsTheMissingRemindersAndLandsOnTheLastPlannedOne) {
  const PlanCase& c = GetParam();
  planner->duration = 48;
  planner->TotalNotivationsCount = 5;
  // A series of five never gives a count of 77, so a row that must leave the count alone can be
  // told from one that works it out.
  planner->NoOfNotificationsToSet = 77;
  StoredHoursAhead(c.storedHours);
  const std::string stored = Store().GetString("NotificationTime");
  planner->GetTimeNSetNotification();
  EXPECT_EQ(planner->NoOfNotificationsToSet, c.expectedCount < 0 ? 77 : c.expectedCount);
  // 0.01 hours is 36 seconds: room for the time between storing and planning, yet tight enough to
  // tell 100 from 100.4.
  EXPECT_NEAR(HoursFromNow(NotificationController::lasttime), c.expectedLast, 0.01);
  EXPECT_EQ(Store().GetString("NotificationTime"), stored);  // planning stores nothing
}

// The series spans 5 * 48 = 240 hours. Rows more than 48 hours ahead fit last = (5 - count) * 48 -
// E, where E is the hours up to the next multiple of 48, or 0 on a multiple. 140 gives E = 4,
// count 100 / 48 = 2 and last 3 * 48 - 4 = 140. 300 gives E = 36 and count 0, so last is 240 - 36
// = 204, earlier than the stored time. At 48 hours or less the count and time stand.
const PlanCase kPlans[] = {
    {"Ahead140RoundsUpBy4", 140.0, 2, 140.0},
    {"Ahead144IsWhole", 144.0, 2, 144.0},
    {"Ahead300PlansNothingMore", 300.0, 0, 204.0},
    {"Ahead48KeepsTheCount", 48.0, -1, 48.0},
    {"Ahead30KeepsTheCount", 30.0, -1, 30.0},
    {"InThePastStartsAFreshSeries", -10.0, 5, 0.0},
    // 100.4 h: E = 48 - 100 % 48 = 44, the count drops the fraction: (240 - 100) / 48 = 2.
    {"AFractionRoundsToTheNearestHour", 100.4, 2, 3 * 48.0 - 44.0},
};

// The row names become part of the gtest names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Plans, PlanTable, ::testing::ValuesIn(kPlans),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlannerTest, AnUnreadableStoredTimeEndsThePlanWithALogLine) {
  Store().SetString("firstTime", "false");
  Store().SetString("NotificationTime", "next Tuesday");
  planner->NoOfNotificationsToSet = 3;
  // lasttime is static and can carry over from an earlier test, so it is compared with a snapshot.
  const DateTime last = NotificationController::lasttime;
  planner->GetTimeNSetNotification();
  EXPECT_EQ(planner->NoOfNotificationsToSet, 3);
  EXPECT_EQ(NotificationController::lasttime, last);
  EXPECT_EQ(Store().GetString("NotificationTime"), "next Tuesday");
  bool logged = false;
  for (const engine::LogLine& l : engine::LogLinesSince(0, nullptr))
    logged |= l.text.find("\"next Tuesday\" is not a date-time") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Relies on the component's default interval of 48 hours: 3 * 48 = 144, and one more step makes
// 192.
TEST_F(PlannerTest, SteppingThreeRemindersMovesThePlanThreeIntervalsAndStoresIt) {
  planner->GetTimeNSetNotification();
  const DateTime start = NotificationController::lasttime;
  planner->checkNotificationTime(3);
  EXPECT_EQ(NotificationController::lasttime, start.AddHours(144));
  EXPECT_EQ(planner->nextTime, start.AddHours(144));
  EXPECT_EQ(DateTime::Parse(Store().GetString("NotificationTime")), start.AddHours(144));
  // Zero or less still steps once.
  planner->checkNotificationTime(0);
  EXPECT_EQ(NotificationController::lasttime, start.AddHours(192));
}

TEST_F(PlannerTest, ThePlanIsWhatSteppingAndTheTextRotationWouldPost) {
  planner->duration = 48;
  planner->TotalNotivationsCount = 3;
  planner->LocalNotifications = {"A", "B", "C"};
  planner->NotificationIndex = 1;
  planner->GetTimeNSetNotification();
  // Taken before the loop, whose steps move the time and index that the plan goes on from. The
  // index advances before a text is picked, so starting at 1 gives C, A, B.
  const std::vector<NotificationController::PlannedReminder> plan = planner->PlannedReminders(10);
  ASSERT_EQ(plan.size(), 3u);
  for (const NotificationController::PlannedReminder& reminder : plan) {
    planner->checkNotificationTime(1);
    planner->GoToNextNotification();
    EXPECT_EQ(reminder.when, planner->nextTime);
    EXPECT_EQ(reminder.text,
              planner->LocalNotifications[static_cast<std::size_t>(planner->NotificationIndex)]);
  }
  EXPECT_EQ(plan[0].text, "C");
  EXPECT_EQ(plan[1].text, "A");

  planner->LocalNotifications.clear();
  EXPECT_EQ(planner->PlannedReminders(2).size(), 2u) << "at most as many as asked for";
  EXPECT_EQ(planner->PlannedReminders(2)[0].text, "");
  EXPECT_TRUE(planner->PlannedReminders(-1).empty());
  // The missing count limits the plan as well as the argument does: 0 gives nothing though ten are
  // asked for.
  planner->NoOfNotificationsToSet = 0;
  EXPECT_TRUE(planner->PlannedReminders(10).empty());
}

TEST_F(PlannerTest, TheTextRotationWrapsAndStoresItsIndex) {
  planner->LocalNotifications = {"a", "b", "c"};
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    planner->GoToNextNotification();
    seen.push_back(planner->NotificationIndex);
    // The default of -1 is no valid index, so a key that was not written fails here.
    EXPECT_EQ(Store().GetInt("LastUsedNotificationID", -1), planner->NotificationIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  planner->LocalNotifications.clear();
  planner->GoToNextNotification();
  EXPECT_EQ(planner->NotificationIndex, 0);
}

// The first plan writes firstTime, so the key's presence tells whether initPushLocally went on to
// plan.
TEST_F(PlannerTest, PlanningStartsOnlyWithPushIdsOrAKnownCategory) {
  planner->initPushLocally();  // no category source: none of the eight
  EXPECT_FALSE(Store().HasKey("firstTime"));
  NotificationController::SetCategorySource([] { return 8; });
  planner->initPushLocally();
  EXPECT_FALSE(Store().HasKey("firstTime"));
  planner->PushAppID = "app";
  planner->initPushLocally();
  EXPECT_TRUE(Store().HasKey("firstTime"));
  // The key left by the plan above would satisfy the last check by itself. With the push id
  // cleared too, only category 0 can let planning start.
  Store().DeleteKey("firstTime");
  planner->PushAppID.clear();
  NotificationController::SetCategorySource([] { return 0; });
  planner->initPushLocally();
  EXPECT_TRUE(Store().HasKey("firstTime"));
}

TEST_F(PlannerTest, TheTimeSinceTheStoredOneIsZeroWhenNothingIsStored) {
  EXPECT_EQ(NotificationController::GetFromLastTimer(), 0.0);
  Store().SetString("NotificationTime", DateTime::Now().AddHours(-5).ToText());
  EXPECT_NEAR(NotificationController::GetFromLastTimer(), 5.0, 0.01);
}

}  // namespace
