#pragma once
// The page of the "PushController" scene: the reminder plan of this start (the reminders still
// due, when, and with which text) as rows a player can read, and a way back to the sample
// menu. Nothing here posts a reminder; the page only shows what the planner worked out.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace samples {

class ReminderPlanPage : public engine::Behaviour {
  DV_BEHAVIOUR(ReminderPlanPage, engine::Behaviour)
 public:
  // One line of the plan each; the rows the plan does not fill are hidden.
  std::vector<engine::Ref<engine::Text>> Rows;
  // How many are due and how far apart, or why there is nothing to show.
  engine::Ref<engine::Text> Summary;

  static void Describe(engine::Description<ReminderPlanPage>& d);
  void Start() override;

  // Reads the plan again and shows it.
  void ShowPlan();
  void BackClick();
};

}  // namespace samples
