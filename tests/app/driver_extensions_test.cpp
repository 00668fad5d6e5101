// Commands other parts of the program add to the driver by name.

#include "app/driver_extensions.h"
#include "app_test_support.h"

namespace {

using app_test::DriverTest;
using engine::Value;

// Registers handlers in the shared DriverExtensions table and checks that they answer, can run
// frames, report errors and stop answering once removed.
TEST_F(DriverTest, ExtensionsAnswerTheirOwnCommands) {
  app::DriverExtensions::Instance().Add("bot", [](app::Driver& d, const Value& c) {
    if (!c.contains("enabled") || !c["enabled"].is_boolean())
      throw app::DriverError("\"enabled\" must be true or false");
    d.RunFrames(2);
    return Value{{"enabled", c["enabled"]}};
  });
  const int frame = Ok({{"cmd", "frames"}, {"count", 0}})["frame"];
  EXPECT_EQ(Ok({{"cmd", "bot"}, {"enabled", true}})["enabled"], true);
  EXPECT_EQ(Ok({{"cmd", "frames"}, {"count", 0}})["frame"], frame + 2);
  const Value bad = Send({{"cmd", "bot"}});
  EXPECT_EQ(bad["ok"], false);
  // The text of the DriverError thrown by the handler becomes the error of the answer.
  EXPECT_EQ(bad["error"], "\"enabled\" must be true or false");

  // Built-in commands stay the driver's own.
  app::DriverExtensions::Instance().Add("scene", [](app::Driver&, const Value&) {
    return Value{{"ok", false}};
  });
  // The handler added as "scene" would answer ok false, so a normal answer shows the built-in
  // command wins.
  EXPECT_EQ(Ok({{"cmd", "scene"}})["name"], "TestRoom");

  // The table outlives this test, and a leftover "bot" would break tests that expect the command
  // to be refused.
  app::DriverExtensions::Instance().Remove("bot");
  app::DriverExtensions::Instance().Remove("scene");
  EXPECT_EQ(Send({{"cmd", "bot"}, {"enabled", true}})["error"], "no riding bot in this build");
}

}  // namespace
