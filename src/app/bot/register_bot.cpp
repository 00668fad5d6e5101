// Hands the riding bot to the program when it starts: the driver's "bot" command and the
// demo's race.
#include <memory>

#include <nlohmann/json.hpp>

#include "app/bot/bot_command.h"
#include "app/bot/race_demo.h"
#include "app/demo.h"
#include "app/driver_extensions.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  app::DriverExtensions::Instance().Add("bot", &app::BotCommand);
  app::SetDemoScenario([] { return std::make_unique<app::RaceDemo>(); });
  return true;
}();

}  // namespace
