#pragma once
// What most tests stand on: an engine to build scenes in, and its clock moved by whole frames.
// `TestEngine` serves a world a test makes for itself; `EngineTest` (or `EngineTestOf<Base>`
// over a parameterised gtest base) is the same as a fixture.
//
// What a test must put back only after the engine has gone (an SDK, a launcher) goes in a base
// class listed before these, so that it is destroyed after the engine.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/engine.h"

namespace dravolin_test {

inline constexpr double kFrame = 1.0 / 60.0;

class TestEngine {
 public:
  explicit TestEngine(double frameSeconds = kFrame) : frameSeconds(frameSeconds) {}

  // Adds a scene made by `build` and loads it at once.
  void BuildScene(const std::string& name, std::function<void()> build) {
    engine.scenes().AddScene(name, std::move(build));
    engine.LoadSceneNow(name);
  }
  void Frames(int n) { Frames(n, frameSeconds); }
  void Frames(int n, double seconds) {
    for (int i = 0; i < n; ++i) engine.Frame(seconds);
  }
  // Whole frames until `seconds` of unscaled time have passed (to the nearest frame).
  void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / frameSeconds))); }

  double frameSeconds;
  engine::Engine engine;
};

template <class Base = ::testing::Test>
class EngineTestOf : public Base, public TestEngine {
 protected:
  explicit EngineTestOf(double frameSeconds = kFrame) : TestEngine(frameSeconds) {}
  using TestEngine::Run;  // not gtest's own Test::Run
};

using EngineTest = EngineTestOf<>;

}  // namespace dravolin_test
