#pragma once
// The driver's "bot" command:
//   {"cmd":"bot","enabled":true}   the riding bot rides the race now running and every race
//                                  after; false hands the bike back to the player
//   {"cmd":"bot"}                  how it stands: enabled, racing, and the race's times so far
// Answers "enabled", "racing" (whether a race scene is loaded), and the autopilot's
// "raceStartTime", "bikeFinishTime" and "trainFinishTime" (-1 until then) when racing.

#include "engine/core/value.h"

namespace app {

class Driver;

engine::Value BotCommand(Driver& driver, const engine::Value& command);

}  // namespace app
