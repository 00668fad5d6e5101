#pragma once
// The running game driven as the automation driver drives it, for tests that follow a player
// through several scenes: every command goes through the driver and its answer must be ok.

#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game.h"
#include "frontend/loading/loading.h"
#include "frontend/menu/menu_manager.h"
#include "scenes/world/race_autopilot.h"

namespace scenes_test {

class Journey : public ::testing::Test {
 protected:
  static constexpr double kFps = 50.0;
  // Far beyond a race's length, so a race that never ends fails the test instead of hanging it.
  static constexpr double kLongestRace = 300.0;

  explicit Journey(app::Game::Setup setup = {})
      : game(std::move(setup)), driver(game.engine(), kFps) {}
  ~Journey() override {
    // What a race and its result page leave for the next scene to read.
    scenes::RaceAutopilot::SetWanted(false);
    frontend::Loading::nextlevel.clear();
    frontend::MenuManager::fromLevelComplete = false;
  }

  engine::Value Do(const engine::Value& command) {
    engine::Value answer = driver.Handle(command);
    EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  void Step(double seconds) { Do({{"cmd", "step"}, {"seconds", seconds}}); }
  // Game time now.
  double Time() { return Do({{"cmd", "frames"}, {"count", 0}})["time"].get<double>(); }
  std::string Scene() {
    const engine::Value name = Do({{"cmd", "scene"}})["name"];
    return name.is_string() ? name.get<std::string>() : "";
  }
  // A bare name for objects only one scene holds; a path "A/B" for names a scene repeats.
  static const char* By(const std::string& nameOrPath) {
    return nameOrPath.find('/') == std::string::npos ? "name" : "path";
  }
  bool Shown(const std::string& nameOrPath) {
    const engine::Value answer = Do({{"cmd", "find"}, {By(nameOrPath), nameOrPath}});
    return answer["found"] == true && answer["activeInHierarchy"] == true;
  }
  // Taps as a finger would; whether a button took the click. The answer stays in `lastTap`.
  bool Tap(const std::string& nameOrPath) {
    lastTap = Do({{"cmd", "tap"}, {By(nameOrPath), nameOrPath}});
    return lastTap["clicked"] == true;
  }
  engine::Value Pref(const std::string& key) { return Do({{"cmd", "pref"}, {"key", key}}); }
  int Coins() {
    const engine::Value n = Pref("totalMoney")["int"];
    return n.is_number_integer() ? n.get<int>() : 0;
  }
  engine::Value Ads(const std::string& field) {
    return Do({{"cmd", "get"}, {"type", "AdManager"}, {"field", field}})["value"];
  }
  // Log lines holding `text` from the driver's line `since` on.
  int Logged(const std::string& text, int since) {
    int n = 0;
    const engine::Value answer = Do({{"cmd", "log"}, {"since", since}});
    for (const engine::Value& line : answer["lines"])
      n += line["text"].get<std::string>().find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // Steps `step` seconds at a time until `done` holds; whether it did within `seconds`.
  template <typename Done>
  bool StepUntil(Done done, double seconds, double step = 1.0) {
    for (double t = 0.0; t < seconds; t += step) {
      if (done()) return true;
      Step(step);
    }
    return done();
  }

  engine::Value lastTap;
  app::Game game;
  app::Driver driver;
};

}  // namespace scenes_test
