/*
 * Fills a fixed set of text rows from the notification planner's list, once at start and again
 * whenever ShowPlan is called. The rows and the summary line come from the same fetched plan, so
 * the counts in the summary match what was fetched.
 */
#include "samples/reminder_plan_page.h"
#include "engine/core/description.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "frontend/loading/scene_names.h"
#include "services/notifications/notification_controller.h"

namespace samples {

namespace {

using services::NotificationController;

// With 5 due, a plan of 3 and a duration of 4 this gives "5 reminders still due, every 4 h (the
// first 3 shown)".
std::string SummaryOf(const NotificationController* planner, std::size_t shown) {
  if (!planner) return "No reminder planner in this game";
  const int due = planner->NoOfNotificationsToSet;
  if (due <= 0) return "No reminders due";
  std::string text = fmt::format("{} reminder{} still due, every {} h", due, due == 1 ? "" : "s",
                                 planner->duration);
  // The early return leaves due above zero, so the cast to unsigned cannot wrap.
  if (shown < static_cast<std::size_t>(due)) text += fmt::format(" (the first {} shown)", shown);
  return text;
}

}  // namespace

void ReminderPlanPage::Describe(engine::Description<ReminderPlanPage>& d) {
  using T = ReminderPlanPage;
  d.Field("Rows", &T::Rows);
  d.Field("Summary", &T::Summary);
  d.Op("ShowPlan", &T::ShowPlan);
  d.Op("BackClick", &T::BackClick);
}

void ReminderPlanPage::Start() {
  ShowPlan();
}

void ReminderPlanPage::ShowPlan() {
  const NotificationController* planner = NotificationController::instance;
  const std::vector<NotificationController::PlannedReminder> plan =
      planner ? planner->PlannedReminders(static_cast<int>(Rows.size()))
              : std::vector<NotificationController::PlannedReminder>();
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    engine::Text* row = Rows[i].get();
    // Row i stands for plan entry i, so an unassigned row is passed over without moving later
    // entries up.
    if (!row) continue;
    const bool used = i < plan.size();
    row->gameObject()->SetActive(used);
    row->text = used ? fmt::format("{}  {}", plan[i].when.ToShortText(),
                                   plan[i].text.empty() ? "(no text)" : plan[i].text)
                     : std::string();
  }
  if (Summary) Summary->text = SummaryOf(planner, plan.size());
}

void ReminderPlanPage::BackClick() {
  engine::SceneManager::LoadScene(frontend::scene_name::kMenuSample);
}

}  // namespace samples
