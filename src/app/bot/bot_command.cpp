/*
 * Answers the bot command by optionally switching the autopilot on or off, then reporting the
 * resulting state.
 */
#include "app/bot/bot_command.h"

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "engine/core/game_object.h"
#include "scenes/world/race_autopilot.h"

namespace app {

engine::Value BotCommand(Driver& driver, const engine::Value& command) {
  (void)driver;
  bool racing = engine::GameObject::FindObjectOfType<scenes::RaceAutopilot>(true) != nullptr;
  if (command.contains("enabled")) {
    const engine::Value& enabled = command["enabled"];
    // Checked before SetWanted, so a value of the wrong type changes nothing.
    if (!enabled.is_boolean()) throw DriverError("\"enabled\" must be true or false");
    racing = scenes::RaceAutopilot::SetWanted(enabled.get<bool>());
  }
  engine::Value answer{
      {"ok", true}, {"enabled", scenes::RaceAutopilot::wanted()}, {"racing", racing}};
  // Searched again after the switch, so the times come from the autopilot present now.
  if (const auto* pilot = engine::GameObject::FindObjectOfType<scenes::RaceAutopilot>(true)) {
    answer["raceStartTime"] = pilot->raceStartTime;
    answer["bikeFinishTime"] = pilot->bikeFinishTime;
    answer["trainFinishTime"] = pilot->trainFinishTime;
  }
  return answer;
}

}  // namespace app
