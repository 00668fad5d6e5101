/*
 * Works out from one stored time how many reminders are missing and after which moment they
 * follow. GetTimeNSetNotification must run first: it sets NoOfNotificationsToSet and lasttime.
 * PlannedReminders then reads both without changing them, while checkNotificationTime moves
 * lasttime on and stores it, and GoToNextNotification moves the text index. The times are static
 * and shared by all controllers; the counts and texts belong to each one.
 */
#include "services/notifications/notification_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"

namespace services {

namespace {

// Valid categories run from 0 to 7.
constexpr int kGameCategories = 8;

platform::PreferenceStore& Store() {
  return platform::PreferenceStore::Current();
}

}  // namespace

void NotificationController::Describe(engine::Description<NotificationController>& d) {
  using T = NotificationController;
  d.Static("instance", &T::instance);
  d.Field("duration", &T::duration);
  d.Field("TotalNotivationsCount", &T::TotalNotivationsCount);
  d.Field("NoOfNotificationsToSet", &T::NoOfNotificationsToSet);
  d.Field("LocalNotifications", &T::LocalNotifications);
  d.Field("NotificationIndex", &T::NotificationIndex);
  d.Field("PushAppID", &T::PushAppID);
  d.Field("GoogleProjectID", &T::GoogleProjectID);
  d.Op("initPushLocally", &T::initPushLocally);
  d.Op("GetTimeNSetNotification", &T::GetTimeNSetNotification);
  d.Op("checkNotificationTime", &T::checkNotificationTime);
  d.Op("GoToNextNotification", &T::GoToNextNotification);
  d.Op("SetNotification", &T::SetNotification);
  d.Op("sendTestNotification", &T::sendTestNotification);
}

void NotificationController::Awake() {
  instance = this;
}

void NotificationController::Start() {
  engine::LogInfo("NotificationController: now {}", platform::DateTime::Now().ToText());
}

void NotificationController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void NotificationController::initPushLocally() {
  // A configured PushAppID is enough to plan; the category is then not asked for.
  if (!PushAppID.empty()) {
    engine::LogInfo("NotificationController: using the configured push identifiers");
    GetTimeNSetNotification();
    return;
  }
  // -1 lies outside the valid range, so without a source nothing is planned.
  const int category = categorySource_ ? categorySource_() : -1;
  if (category >= 0 && category < kGameCategories) GetTimeNSetNotification();
}

// Both identifiers are ignored; the call plans just as GetTimeNSetNotification does.
void NotificationController::initPushWithDisID(std::string, std::string) {
  GetTimeNSetNotification();
}

void NotificationController::GetTimeNSetNotification() {
  platform::PreferenceStore& store = Store();
  // The presence of the key marks the first plan, not its value. This branch also stores the
  // present time under keyy, which gives later starts a time to measure from.
  if (!store.HasKey("firstTime")) {
    store.SetString("firstTime", "false");
    NoOfNotificationsToSet = TotalNotivationsCount;
    lasttime = currentTime = platform::DateTime::Now();
    store.SetString(keyy, lasttime.ToText());
    engine::LogInfo("NotificationController: first plan, {} reminders from {}",
                    NoOfNotificationsToSet, lasttime.ToText());
    return;
  }
  currentTime = platform::DateTime::Now();
  const std::string storedText = store.GetString(keyy);
  const std::optional<platform::DateTime> stored = platform::DateTime::Parse(storedText);
  if (!stored) {
    // The plan is left as it is; the next start that can read a time plans again.
    engine::LogError("NotificationController: the stored {} \"{}\" is not a date-time; no plan",
                     keyy, storedText);
    return;
  }
  // Positive while the stored last reminder is still ahead, negative once it has passed.
  const double H = platform::DateTime::HoursBetween(currentTime, *stored);
  // Set before the cases below, since the last one keeps the stored time as its base.
  lasttime = *stored;
  // More than one interval is still covered. The zero test comes first because the remainder and
  // the integer division below would otherwise divide by zero.
  if (duration != 0 && H / duration > 1.0) {
    const long long R = std::llround(std::nearbyint(H));  // the default rounding: ties to even
    const long long r = R % duration;
    // E is what the remaining hours lack to a whole number of intervals. With duration 48 and H =
    // 60, r is 12 and E is 36.
    const long long E = r != 0 ? duration - r : 0;
    const long long T = static_cast<long long>(std::trunc(H));
    // Counts the whole intervals of the series not yet covered. With duration 48, three reminders
    // and H = 60 this is (144 - 60) / 48 = 1.
    long long count = (static_cast<long long>(duration) * TotalNotivationsCount - T) / duration;
    // A stored time beyond the whole series gives a negative count: H = 200 in the same series
    // gives -56 / 48 = -1, raised to 0.
    if (count < 0) count = 0;
    if (count > TotalNotivationsCount) count = TotalNotivationsCount;
    NoOfNotificationsToSet = static_cast<int>(count);
    // Rebuilds the last planned time from now. In the example with H = 60 it is 48 x (3 - 1) - 36
    // = 60 hours ahead, so the one missing reminder falls at 108 hours.
    lasttime = currentTime.AddHours(static_cast<double>(duration) *
                                        (TotalNotivationsCount - NoOfNotificationsToSet) -
                                    static_cast<double>(E));
    engine::LogInfo("NotificationController: H={} E={} count={}", H, E, NoOfNotificationsToSet);
  } else if (H <= 0.0) {
    // The last reminder has passed, so the whole series is planned again from now.
    NoOfNotificationsToSet = TotalNotivationsCount;
    lasttime = currentTime = platform::DateTime::Now();
    engine::LogInfo("NotificationController: H={} E=0 count={}", H, NoOfNotificationsToSet);
  } else {
    // Reached when H is above 0 but at most one interval, or when duration is 0.
    // NoOfNotificationsToSet keeps its earlier value.
    engine::LogInfo("NotificationController: H={} E=0 count={} (kept)", H, NoOfNotificationsToSet);
  }
}

void NotificationController::checkNotificationTime(int NotificationsCount) {
  for (;;) {
    // The step comes before the test, so a count of 1 or less still moves one interval on. A count
    // of 3 with duration 48 ends 144 hours after the starting lasttime.
    nextTime = lasttime.AddHours(duration);
    engine::LogInfo("------ checkNotificationTime nextTime={}:::hours={}", nextTime.ToText(),
                    platform::DateTime::HoursBetween(currentTime, nextTime));
    lasttime = nextTime;
    if (NotificationsCount - 1 <= 0) break;
    --NotificationsCount;
  }
  // Only the last time is stored; the next start measures H from it.
  Store().SetString(keyy, lasttime.ToText());
}

void NotificationController::GoToNextNotification() {
  ++NotificationIndex;
  // The cast keeps the comparison signed: an empty list gives -1 and the index becomes 0, where an
  // unsigned size minus one would wrap to a huge value.
  if (NotificationIndex > static_cast<int>(LocalNotifications.size()) - 1) NotificationIndex = 0;
  Store().SetInt("LastUsedNotificationID", NotificationIndex);
}

// The result is negative while the stored time is still ahead. An unreadable time also gives 0, so
// 0 alone does not tell the cases apart.
double NotificationController::GetFromLastTimer() {
  platform::PreferenceStore& store = Store();
  if (!store.HasKey(keyy)) {
    engine::LogInfo("Not saved time..");
    return 0.0;
  }
  const std::optional<platform::DateTime> stored = platform::DateTime::Parse(store.GetString(keyy));
  if (!stored) {
    engine::LogError("NotificationController: the stored {} is not a date-time", keyy);
    return 0.0;
  }
  return platform::DateTime::HoursBetween(*stored, platform::DateTime::Now());
}

void NotificationController::SetNotification(int) {
  // Empty on purpose: this game has no notification service and posts nothing. A posting
  // layer would attach here, with the times checkNotificationTime steps through.
}

std::vector<NotificationController::PlannedReminder> NotificationController::PlannedReminders(
    int most) const {
  // Raising a negative `most` to 0 keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow.
  const int count = std::clamp(NoOfNotificationsToSet, 0, std::max(most, 0));
  const auto texts = static_cast<long long>(LocalNotifications.size());
  std::vector<PlannedReminder> plan;
  plan.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    PlannedReminder reminder{lasttime.AddHours(static_cast<double>(duration) * k), {}};
    // The test also avoids a remainder by zero. With three texts, NotificationIndex -5 and k = 1
    // give -4 % 3 = -1, then (-1 + 3) % 3 = 2.
    if (texts > 0) {
      // Wrapped both ways, so an index set from outside still names one of the texts.
      const long long index =
          ((NotificationIndex + static_cast<long long>(k)) % texts + texts) % texts;
      reminder.text = LocalNotifications[static_cast<std::size_t>(index)];
    }
    plan.push_back(std::move(reminder));
  }
  return plan;
}

void NotificationController::sendTestNotification(int) {
  engine::LogInfo("sendTestNotification");
}

}  // namespace services
