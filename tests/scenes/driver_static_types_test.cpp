// Classes that live only in their static fields and operations (the game's key names, the
// older ad shim) answer the automation driver from the first frame, with no instance in any
// scene, just as the classes the scenes hold do.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game.h"
#include "engine/core/game_object.h"
#include "progress/game_data.h"
#include "services/ads/ad_controller.h"

namespace {

using engine::Value;

class DriverStaticTypes : public ::testing::Test {
 protected:
  DriverStaticTypes() { game.Start(); }

  Value Do(const Value& command) { return driver.Handle(command); }

  app::Game game{app::Game::Setup{}};
  app::Driver driver{game.engine(), 60.0};
};

TEST_F(DriverStaticTypes, StaticFieldsAndOperationsAnswerWithNoInstanceInTheScene) {
  ASSERT_EQ(engine::GameObject::FindObjectOfType<services::AdController>(true), nullptr)
      << "this test needs the shim absent from the start-up scene";
  struct Case {
    Value command;
    Value expected;  // the "value" or "result" of the answer
  };
  const Case cases[] = {
      {{{"cmd", "get"}, {"type", "GameData"}, {"field", "totalMoney"}}, "totalMoney"},
      {{{"cmd", "get"}, {"type", "GameData"}, {"field", "totalLevels"}}, 20},
      {{{"cmd", "get"}, {"type", "AdController"}, {"field", "instance"}}, nullptr},
      {{{"cmd", "set"}, {"type", "AdController"}, {"field", "instance"}, {"value", nullptr}},
       nullptr},
      {{{"cmd", "call"},
        {"type", "GameData"},
        {"op", "SetSelectedLevel"},
        {"args", Value::array({7})}},
       nullptr},
      {{{"cmd", "call"}, {"type", "GameData"}, {"op", "GetSelectedLevel"}}, 7},
      {{{"cmd", "call"}, {"type", "AdController"}, {"op", "IsIronSourceInterstitialAvailable"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.dump());
    const Value answer = Do(c.command);
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer[c.command["cmd"] == "call" ? "result" : "value"], c.expected);
  }
  // The operation went to the progress store, not to a copy.
  EXPECT_EQ(game.prefs().GetInt(progress::GameData::selectedLevel), 7);
}

TEST_F(DriverStaticTypes, AnInstanceFieldOfAClassWithNoInstanceIsAClearError) {
  const Value answer = Do({{"cmd", "get"}, {"type", "AdController"}, {"field", "placementId"}});
  EXPECT_EQ(answer["ok"], false);
  EXPECT_EQ(answer["error"], "no AdController in the loaded scenes");
  EXPECT_EQ(Do({{"cmd", "get"}, {"type", "NoSuchClass"}, {"field", "x"}})["error"],
            "unknown type \"NoSuchClass\"");
}

}  // namespace
