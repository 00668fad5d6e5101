#pragma once
// A game on the program's own test scenes, in memory, with a driver to talk to it.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game.h"
#include "app/test_scenes.h"
#include "engine/core/log.h"

namespace app_test {

inline app::Game::Setup TestSetup() {
  app::Game::Setup setup;
  setup.testScenes = true;
  return setup;
}

struct DriverTest : ::testing::Test {
  DriverTest() {
    game.Start();
    driver.RunFrames(1);  // the start-up scene opens the test room after its first frame
  }

  // Sends one command as a line of text and parses the answer line.
  engine::Value Send(const engine::Value& command) { return SendLine(command.dump()); }
  engine::Value SendLine(const std::string& line) {
    const std::string answer = driver.Answer(line);
    EXPECT_EQ(answer.find('\n'), std::string::npos) << "an answer is one line: " << answer;
    return engine::Value::parse(answer);
  }
  // An answer that must be ok; the test fails with the error otherwise.
  engine::Value Ok(const engine::Value& command) {
    engine::Value answer = Send(command);
    EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
    return answer;
  }

  app::Game game{TestSetup()};
  app::Driver driver{game.engine(), 60.0};
};

}  // namespace app_test
