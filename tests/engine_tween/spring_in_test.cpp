#include "engine/tween/spring_in.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Eighths of a second add up exactly.
constexpr double kFrame = 0.125;

void ExpectVec(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct SpringInTest : dravolin_test::EngineTest {
  SpringInTest() : EngineTestOf(kFrame) {
    BuildScene("Popup", [this] {
      GameObject* page = GameObject::Create("Page");
      panel = GameObject::Create("Panel", &page->transform());
      button = GameObject::Create("Button", &panel->transform());
    });
  }
  GameObject* panel = nullptr;
  GameObject* button = nullptr;
};

// A page's own entrance may be scaling the panel when it springs in: that goes on to its end.
TEST_F(SpringInTest, ThePanelDropsFromAboveToItsPlaceAndItsOtherTweensGoOn) {
  panel->transform().SetLocalPosition(Vec3(40.0f, -20.0f, 3.0f));
  Tween::ScaleFrom(panel, TweenArgs{{"x", 2}, {"y", 2}, {"time", 1.0}, {"easetype", "linear"}});
  SpringPanelIn(panel);
  ExpectVec(panel->transform().localPosition(), Vec3(0.0f, 1000.0f, 0.0f));
  Frames(1);
  EXPECT_LT(panel->transform().localPosition().y, 999.0f);  // on its way down at once
  Frames(3);                                                // 0.4 s and one frame more
  ExpectVec(panel->transform().localPosition(), Vec3(0.0f));
  Frames(5);
  ExpectVec(panel->transform().localScale(), Vec3(1.0f));
}

TEST_F(SpringInTest, AButtonWaitsAtNoSizeThenSpringsToItsSizeEvenWhenCutShortBefore) {
  struct Case {
    float delay, time;
    Vec3 size;
  };
  for (const Case& c :
       {Case{0.5f, 0.5f, Vec3(1.0f)}, Case{0.25f, 0.375f, Vec3(0.8f, 0.6f, 0.5f)}}) {
    SCOPED_TRACE(c.delay);
    // A showing cut short halfway leaves the button between no size and its own.
    SpringButtonIn(button, 0.0f, 1.0f, c.size);
    Frames(3);
    ASSERT_GT(button->transform().localScale().x, 0.0f);
    ASSERT_LT(button->transform().localScale().x, c.size.x);

    SpringButtonIn(button, c.delay, c.time, c.size);
    ExpectVec(button->transform().localScale(), Vec3(0.0f, 0.0f, c.size.z));
    Run(c.delay);
    ExpectVec(button->transform().localScale(), Vec3(0.0f, 0.0f, c.size.z));
    Run(c.time + kFrame);
    ExpectVec(button->transform().localScale(), c.size);
    EXPECT_EQ(Tween::Count(button), 0);
  }
}

}  // namespace
