#pragma once
// Plans a series of local reminders that invite the player back: TotalNotivationsCount
// reminders `duration` hours apart, the last planned one kept in the preference store. At a
// start it works out how many reminders of the series are missing and from when they follow.
// Nothing in this game posts notifications; SetNotification is where a posting layer would go.
// Reach the planner through `instance`.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "platform/datetime/date_time.h"

namespace services {

class NotificationController : public engine::Behaviour {
  DV_BEHAVIOUR(NotificationController, engine::Behaviour)
 public:
  static inline NotificationController* instance = nullptr;
  static inline std::string keyy = "NotificationTime";
  static inline platform::DateTime lasttime;
  static inline platform::DateTime currentTime;

  int duration = 48;
  int TotalNotivationsCount = 1;
  int NoOfNotificationsToSet = 0;
  platform::DateTime nextTime;
  std::vector<std::string> LocalNotifications;
  int NotificationIndex = 0;
  std::string PushAppID;
  std::string GoogleProjectID;

  // The game category lives with the ad manager, a layer above; it hands its value over here.
  // Without a source the category counts as none of the eight.
  using CategorySource = std::function<int()>;
  static void SetCategorySource(CategorySource source) { categorySource_ = std::move(source); }

  static void Describe(engine::Description<NotificationController>& d);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void initPushLocally();
  void initPushWithDisID(std::string appID, std::string googleId);
  void GetTimeNSetNotification();
  void checkNotificationTime(int NotificationsCount);
  void GoToNextNotification();
  // Hours from the stored time to now; 0 when nothing is stored.
  static double GetFromLastTimer();
  void SetNotification(int NotificationsCount);
  void sendTestNotification(int TimeValue);

  // A reminder of the plan that is still to be posted.
  struct PlannedReminder {
    platform::DateTime when;
    std::string text;  // empty when the scene gives no texts
  };
  // The reminders the last planning step found missing, at most `most` of them, in the order
  // checkNotificationTime and GoToNextNotification would step through them: the k-th falls
  // k x duration hours after lasttime, with the k-th text after the one used last. Changes
  // nothing.
  std::vector<PlannedReminder> PlannedReminders(int most) const;

 private:
  static inline CategorySource categorySource_;
};

}  // namespace services
