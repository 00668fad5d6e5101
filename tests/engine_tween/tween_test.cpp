/*
 * Runs tweens frame by frame on real game objects and checks positions, scales, rotations, alphas
 * and log lines against hand-computed values. The tests step a fixed 0.125 s frame, so a tween of
 * 0.5 s takes four frames and a linear one can be checked exactly at its halfway point. TweenTest
 * supplies an engine with a loaded scene and a parent-child pair, while the small behaviours
 * record fades, count completions or ask for a tween in mid-frame. Tests about logging take a mark
 * first, make the request, then read just the lines added after the mark. The last two tests do
 * without the fixture: one needs no engine, the other builds two of its own.
 */
#include "engine/tween/tween.h"
#include "engine/core/description.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/fade.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Eighths of a second add up exactly, so halfway points are exact too.
constexpr double kFrame = 0.125;

// Stands in for the UI's graphics: something with an alpha.
struct Tint : Behaviour {
  DV_BEHAVIOUR(Tint, Behaviour)
 public:
  float a = 1.0f;
  float alpha() const { return a; }
  void SetAlpha(float v) { a = v; }
};
// Adds nothing to Tint and is never registered itself. The fade test uses it to show that
// registering Tint also covers components derived from it.
struct Label : Tint {
  DV_BEHAVIOUR(Label, Tint)
};

// Counts how often a completion reaches it. Done is listed in Describe so that a tween can find it
// by the text given as "oncomplete".
struct Finisher : Behaviour {
  DV_BEHAVIOUR(Finisher, Behaviour)
 public:
  int done = 0;
  static void Describe(Description<Finisher>& d) { d.Op("Done", &Finisher::Done); }
  void Done() { ++done; }
};

// Asks for a tween in its first Update.
struct LateMover : Behaviour {
  DV_BEHAVIOUR(LateMover, Behaviour)
 public:
  // Guards against a second request: asking again in each Update would replace the running move
  // with a new one, and it would never get along its path.
  bool asked = false;
  void Update() override {
    if (asked) return;
    asked = true;
    Tween::MoveTo(gameObject(), TweenArgs{{"x", 8}, {"time", 1}, {"easetype", "linear"}});
  }
};

// Gives the position just past the newest log line. The lines returned by the call are dropped;
// passing the mark to LogLinesSince later yields the lines logged in between.
std::uint64_t LogMark() {
  std::uint64_t next = 0;
  LogLinesSince(0, &next);
  return next;
}

// Sets up a parent at world x 10 and a child at local (1, 2, 3), so the child stands at world (11,
// 2, 3). The offset makes local and world moves give different results, which a parent at the
// origin would hide.
struct TweenTest : dravolin_test::EngineTest {
  TweenTest() : EngineTestOf(kFrame) {
    // Tint is a test type the fade code knows nothing about, so it has to be registered before a
    // fade can reach it.
    RegisterFadeable<Tint>();
    engine.scenes().AddScene("Test", [] {});
    engine.LoadSceneNow(0);
    root = GameObject::Create("Root");
    root->transform().SetPosition(Vec3(10, 0, 0));
    panel = GameObject::Create("Panel", &root->transform());
    panel->transform().SetLocalPosition(Vec3(1, 2, 3));
  }
  Vec3 local() const { return panel->transform().localPosition(); }

  // Plain pointers to scene objects. Destroying the root takes the panel with it, and neither
  // pointer may be used after that.
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
};

// Compares axis by axis and names the axis that is off. Meant for values that have passed through
// quaternions, where exact equality cannot be expected.
void ExpectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-4f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "axis " << i;
}

// Runs each operation for its full 0.5 s and reads the result back in the space the operation
// works in. Axes left out of a request keep their value: a world move to x 5 ends at (5, 2, 3),
// and a move from x -50 returns to the panel's own (11, 2, 3).
TEST_F(TweenTest, EachOperationEndsExactlyOnItsEndValue) {
  using Op = void (*)(GameObject*, const TweenArgs&);
  using Read = std::function<Vec3(const Transform&)>;
  const Read localPosition = [](const Transform& t) { return t.localPosition(); };
  const Read worldPosition = [](const Transform& t) { return t.position(); };
  const Read scale = [](const Transform& t) { return t.localScale(); };
  const Read euler = [](const Transform& t) { return t.eulerAngles(); };
  struct Case {
    const char* what;
    Op op;
    TweenArgs args;
    Read read;
    Vec3 end;
    // False for the rotations, whose Euler angles are worked back from a quaternion and carry
    // rounding errors.
    bool exact;
  };
  // The default curve, easeOutExpo, stops short of 1 until its very end: only the finish
  // puts the object exactly on the end value.
  const Case cases[] = {
      {"move to, world", Tween::MoveTo, {{"x", 5}, {"time", 0.5}}, worldPosition, {5, 2, 3}, true},
      {"move to, local",
       Tween::MoveTo,
       {{"y", -1}, {"time", 0.5}, {"islocal", true}},
       localPosition,
       {1, -1, 3},
       true},
      {"move from, local",
       Tween::MoveFrom,
       {{"y", 1000}, {"time", 0.5}, {"islocal", true}},
       localPosition,
       {1, 2, 3},
       true},
      {"move from, world",
       Tween::MoveFrom,
       {{"x", -50}, {"time", 0.5}},
       worldPosition,
       {11, 2, 3},
       true},
      {"scale to", Tween::ScaleTo, {{"x", 2}, {"z", 3}, {"time", 0.5}}, scale, {2, 1, 3}, true},
      {"scale from", Tween::ScaleFrom, {{"x", 0}, {"y", 0}, {"time", 0.5}}, scale, {1, 1, 1}, true},
      {"rotate to", Tween::RotateTo, {{"y", 90}, {"time", 0.5}}, euler, {0, 90, 0}, false},
      {"rotate from", Tween::RotateFrom, {{"z", 45}, {"time", 0.5}}, euler, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case leaves the panel changed, so position, scale and rotation are put back first; the
    // expected end values count on this start.
    panel->transform().SetLocalPosition(Vec3(1, 2, 3));
    panel->transform().SetLocalScale(Vec3(1));
    panel->transform().SetLocalRotation(QuatIdentity());
    c.op(panel, c.args);
    EXPECT_EQ(Tween::Count(panel), 1);
    Frames(3);
    // Three frames are 0.375 s of 0.5 s, so the tween must still be there. The fourth frame
    // reaches 0.5 s exactly and must both set the end value and remove the tween.
    EXPECT_EQ(Tween::Count(panel), 1);
    Frames(1);
    EXPECT_EQ(Tween::Count(panel), 0);
    const Vec3 got = c.read(panel->transform());
    if (c.exact) {
      EXPECT_EQ(got, c.end);
    } else {
      ExpectNear(got, c.end);
    }
  }
}

// The given value is applied inside the call, before any frame runs, so the object is never seen
// at its old place first. The way back is linear: after 0.25 s of 0.5 s, y is halfway from 1000 to
// 0, which is 500.
TEST_F(TweenTest, MoveFromJumpsAtOnceAndComesBackAlongTheCurve) {
  panel->transform().SetLocalPosition(Vec3(0));
  Tween::MoveFrom(panel,
                  TweenArgs{{"y", 1000}, {"time", 0.5}, {"islocal", true}, {"easetype", "linear"}});
  EXPECT_EQ(local(), Vec3(0, 1000, 0));
  Frames(2);
  EXPECT_EQ(local(), Vec3(0, 500, 0));
  Frames(2);
  EXPECT_EQ(local(), Vec3(0));
}

// A delay of 0.25 s lasts two frames. The scale-from tween shows its start value from the moment
// of the request, whereas the move-to tween reads its start position only when the delay is over.
TEST_F(TweenTest, DelayHoldsAFromTweenAtItsStartAndAToTweenStartsFromWhereItStandsThen) {
  Tween::ScaleFrom(
      panel, TweenArgs{{"x", 0}, {"y", 0}, {"time", 0.5}, {"delay", 0.25}, {"easetype", "linear"}});
  auto* other = GameObject::Create("Other");
  Tween::MoveTo(other,
                TweenArgs{{"x", 10}, {"time", 0.5}, {"delay", 0.25}, {"easetype", "linear"}});
  EXPECT_EQ(panel->transform().localScale(), Vec3(0, 0, 1));
  Frames(1);
  other->transform().SetPosition(Vec3(4, 0, 0));  // moved while the tween waits
  Frames(1);
  EXPECT_EQ(panel->transform().localScale(), Vec3(0, 0, 1));
  EXPECT_EQ(other->transform().position(), Vec3(4, 0, 0));
  // The third frame is the first to count: 0.125 s of 0.5 s is a quarter. The scale goes from 0 to
  // 0.25, and the move from 4 towards 10 reaches 4 + 0.25 * 6 = 5.5. Had it started from the place
  // held at the request, it would be at 2.5.
  Frames(1);
  EXPECT_EQ(panel->transform().localScale(), Vec3(0.25f, 0.25f, 1));
  EXPECT_EQ(other->transform().position(), Vec3(5.5f, 0, 0));
  Frames(3);
  EXPECT_EQ(panel->transform().localScale(), Vec3(1));
  EXPECT_EQ(other->transform().position(), Vec3(10, 0, 0));
}

// Stop drops the running move and also the scale tween still waiting out its delay, which Count
// already includes. Nothing is reset or finished: the panel stays at 1 + 0.5 * 8 = 5.
TEST_F(TweenTest, StopLeavesTheObjectWhereItIsAndOnlyThatObject) {
  auto* other = GameObject::Create("Other");
  Tween::MoveTo(panel, TweenArgs{{"x", 9}, {"time", 1}, {"islocal", true}, {"easetype", "linear"}});
  Tween::ScaleTo(panel, TweenArgs{{"x", 3}, {"time", 1}, {"delay", 5}});
  Tween::MoveTo(other, TweenArgs{{"x", 8}, {"time", 1}, {"easetype", "linear"}});
  EXPECT_EQ(Tween::Count(panel), 2);
  Frames(4);
  EXPECT_EQ(local(), Vec3(5, 2, 3));
  Tween::Stop(panel);
  EXPECT_EQ(Tween::Count(panel), 0);
  // Eight more frames take the clock past the one-second duration, so the other object finishes at
  // 8 while a surviving panel move would have shown up as x 9.
  Frames(8);
  EXPECT_EQ(local(), Vec3(5, 2, 3));
  EXPECT_EQ(panel->transform().localScale(), Vec3(1));
  EXPECT_EQ(other->transform().position(), Vec3(8, 0, 0));
}

// Both tweens last one second, but just the fade runs on unscaled time, as a menu shown over a
// paused game needs.
TEST_F(TweenTest, TimeScaleZeroFreezesTweensButNotThoseIgnoringIt) {
  auto* image = GameObject::Create("MenuAdImg");
  auto* tint = image->AddComponent<Tint>();
  tint->a = 0.0f;
  Tween::MoveTo(panel, TweenArgs{{"x", 9}, {"time", 1}, {"islocal", true}, {"easetype", "linear"}});
  Tween::FadeTo(
      image,
      TweenArgs{{"alpha", 1}, {"time", 1}, {"easetype", "linear"}, {"ignoretimescale", true}});
  Time::SetTimeScale(0.0f);
  Frames(4);
  EXPECT_EQ(local(), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(tint->a, 0.5f);
  Frames(4);
  EXPECT_EQ(tint->a, 1.0f);
  EXPECT_EQ(Tween::Count(image), 0);
  Time::SetTimeScale(1.0f);
  // The frozen second must not be made up for. Four frames after the scale returns to 1, the move
  // is exactly halfway, at 1 + 0.5 * 8 = 5.
  Frames(4);
  EXPECT_EQ(local(), Vec3(5, 2, 3));
}

TEST_F(TweenTest, FadesReachRegisteredComponentsOfTheObjectAndItsDescendants) {
  auto* page = GameObject::Create("Page");
  auto* own = page->AddComponent<Tint>();
  auto* child = GameObject::Create("Caption", &page->transform())->AddComponent<Label>();
  child->a = 0.5f;
  for (bool includeChildren : {true, false}) {
    SCOPED_TRACE(includeChildren ? "with children" : "without children");
    own->a = 1.0f;
    child->a = 0.5f;
    Tween::FadeTo(page, TweenArgs{{"alpha", 0},
                                  {"time", 0.5},
                                  {"easetype", "linear"},
                                  {"includechildren", includeChildren}});
    Frames(2);
    EXPECT_FLOAT_EQ(own->a, 0.5f);
    EXPECT_FLOAT_EQ(child->a, includeChildren ? 0.25f : 0.5f);
    Frames(2);
    EXPECT_EQ(own->a, 0.0f);
    EXPECT_EQ(child->a, includeChildren ? 0.0f : 0.5f);
  }
  own->a = 0.8f;
  Tween::FadeFrom(page, TweenArgs{{"alpha", 0}, {"time", 0.5}, {"includechildren", false}});
  // As with the other "from" tweens, the start value is there at once, and the alpha held before
  // the call, 0.8, is remembered as the end.
  EXPECT_EQ(own->a, 0.0f);
  Frames(4);
  EXPECT_EQ(own->a, 0.8f);
}

// The colour differs in each channel so that a fade that touched more than alpha would show in the
// final comparison.
TEST_F(TweenTest, UiImagesAndTextsFadeWithoutAnyRegistration) {
  auto* ad = GameObject::Create("MenuAdImg");
  auto* image = ad->AddComponent<Image>();
  image->color = Color{0.2f, 0.4f, 0.6f, 0.0f};
  auto* caption = GameObject::Create("Caption", &ad->transform())->AddComponent<Text>();
  caption->color.a = 0.0f;
  Tween::FadeTo(ad, TweenArgs{{"alpha", 1}, {"time", 0.5}, {"easetype", "linear"}});
  Frames(2);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(caption->color.a, 0.5f);
  Frames(2);
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(caption->color.a, 1.0f);
}

// The fixture's panel has no component with an alpha. Exactly one line is expected, and it names
// the object by its path from the root so that it can be found in a scene.
TEST_F(TweenTest, AFadeOfSomethingThatCannotFadeIsLogged) {
  const auto mark = LogMark();
  Tween::FadeTo(panel, TweenArgs{{"alpha", 0}, {"time", 0.5}});
  Frames(1);
  const auto lines = LogLinesSince(mark, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("nothing there can fade"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("Root/Panel"), std::string::npos) << lines[0].text;
}

// Deactivating removes the tween rather than pausing it. Two frames bring x to 1 + 0.25 * 8 = 3,
// and it is still 3 four frames after the panel is active again.
TEST_F(TweenTest, DestroyingOrDeactivatingTheObjectEndsItsTweens) {
  Tween::MoveTo(panel, TweenArgs{{"x", 9}, {"time", 1}, {"islocal", true}, {"easetype", "linear"}});
  Frames(2);
  panel->SetActive(false);
  EXPECT_EQ(Tween::Count(panel), 0);
  panel->SetActive(true);
  Frames(4);
  EXPECT_EQ(local(), Vec3(3, 2, 3));

  Tween::MoveTo(panel, TweenArgs{{"x", 9}, {"time", 1}, {"easetype", "linear"}});
  Tween::ScaleFrom(root, TweenArgs{{"x", 0}, {"time", 1}});
  Frames(1);
  GameObject::Destroy(root);  // takes the panel with it
  Frames(1);
  // New objects may take the memory of the old ones; no old tween may reach them.
  std::vector<GameObject*> fresh;
  for (int i = 0; i < 8; ++i) {
    fresh.push_back(GameObject::Create("Fresh"));
    fresh.back()->transform().SetPosition(Vec3(-1, -1, -1));
  }
  // Ten frames are 1.25 s, longer than either one-second tween, so one that survived its object
  // would have had time to write a position or scale into a new one.
  Frames(10);
  for (GameObject* o : fresh) {
    EXPECT_EQ(o->transform().position(), Vec3(-1, -1, -1));
    EXPECT_EQ(o->transform().localScale(), Vec3(1));
    EXPECT_EQ(Tween::Count(o), 0);
  }
}

// Kinds are kept apart: the second move takes the place of the first, while the rotation runs on,
// hence a count of 2.
TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  Tween::MoveTo(panel, TweenArgs{{"x", 100}, {"time", 1}, {"islocal", true}});
  Tween::RotateTo(panel, TweenArgs{{"y", 30}, {"time", 1}});
  Frames(2);
  Tween::MoveTo(panel, TweenArgs{{"x", -4}, {"time", 0.25}, {"islocal", true}});
  EXPECT_EQ(Tween::Count(panel), 2);
  Frames(2);
  EXPECT_EQ(local().x, -4.0f);
  // By now ten frames have passed since the first requests. The replaced move would have ended at
  // x 100 after eight of them, so x still being -4 shows it is gone, and the rotation has reached
  // 30.
  Frames(6);
  EXPECT_EQ(local().x, -4.0f);
  EXPECT_NEAR(panel->transform().eulerAngles().y, 30.0f, 1e-3f);
}

// From 350 to 10 degrees is 20 degrees forwards or 340 back. Halfway along the short way is 0
// degrees, the identity rotation.
TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  panel->transform().SetEulerAngles(Vec3(0, 350, 0));
  Tween::RotateTo(panel, TweenArgs{{"y", 10}, {"time", 0.5}, {"easetype", "linear"}});
  Frames(2);
  // Half way is straight ahead, not round the back at 180.
  EXPECT_NEAR(std::abs(glm::dot(panel->transform().rotation(), QuatIdentity())), 1.0f, 1e-5f);
  Frames(2);
  const Vec3 forward = panel->transform().forward();
  EXPECT_NEAR(forward.x, std::sin(glm::radians(10.0f)), 1e-5f);
  EXPECT_NEAR(forward.z, std::cos(glm::radians(10.0f)), 1e-5f);
}

// At 1.25 s both are a quarter into their second pass. The loop has jumped back to its start, 1 +
// 0.25 * 8 = 3; the ping-pong is on its way back, 8 - 0.25 * 8 = 6. Neither counts as finished.
TEST_F(TweenTest, LoopsStartOverOrSwingBack) {
  auto* other = GameObject::Create("Other");
  Tween::MoveTo(
      panel,
      TweenArgs{
          {"x", 9}, {"time", 1}, {"islocal", true}, {"easetype", "linear"}, {"looptype", "loop"}});
  Tween::MoveTo(other,
                TweenArgs{{"x", 8}, {"time", 1}, {"easetype", "linear"}, {"looptype", "pingPong"}});
  Frames(10);  // 1.25 s
  EXPECT_EQ(local().x, 3.0f);
  EXPECT_EQ(other->transform().position().x, 6.0f);
  EXPECT_EQ(Tween::Count(panel), 1);
  EXPECT_EQ(Tween::Count(other), 1);
}

// The named operation and the function can be set on the same tween, and both must run. The
// function reads the position when it is called, so it proves that the end value was in place by
// then.
TEST_F(TweenTest, OnCompleteRunsOnceAfterTheEndValueIsSet) {
  auto* finisher = panel->AddComponent<Finisher>();
  std::vector<Vec3> seen;
  TweenArgs args{{"x", 7}, {"time", 0.25}, {"islocal", true}, {"oncomplete", "Done"}};
  args.OnComplete([&] { seen.push_back(local()); });
  Tween::MoveTo(panel, args);
  // Six frames go well past the two that the tween takes, so a callback that repeated would be
  // seen.
  Frames(6);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Vec3(7, 2, 3));
  EXPECT_EQ(finisher->done, 1);

  // A callback may start the next tween; a failing one is logged and the others go on.
  TweenArgs chained{{"y", 5}, {"time", 0.25}, {"islocal", true}};
  chained.OnComplete([&] {
    Tween::MoveTo(panel, TweenArgs{{"z", 9}, {"time", 0.25}, {"islocal", true}});
    throw std::runtime_error("sorry");
  });
  Tween::MoveTo(panel, chained);
  const auto mark = LogMark();
  // The first tween ends after two frames and the one started in its callback needs two more. That
  // new move is of the same kind as the one just finishing, so neither its clean-up nor the
  // exception may remove it; z 9 shows that it ran.
  Frames(6);
  EXPECT_EQ(local(), Vec3(7, 5, 9));
  const auto lines = LogLinesSince(mark, nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].text.find("sorry"), std::string::npos);
}

// Each faulty request must give exactly one warning with the expected words, and must not throw or
// stop the loop.
TEST_F(TweenTest, BadRequestsAreLoggedAndTheRestOfTheRequestStands) {
  auto* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  struct Case {
    const char* what;
    std::function<void()> request;
    const char* logged;
  };
  const Case cases[] = {
      {"text for a number",
       [&] {
         Tween::MoveTo(panel, TweenArgs{{"x", "far"}, {"y", 0}});
       },
       "\"x\" must be a number"},
      {"unknown curve",
       [&] {
         Tween::MoveTo(panel, TweenArgs{{"y", 0}, {"easetype", "wobbly"}});
       },
       "names no easing curve"},
      {"unknown name",
       [&] {
         Tween::ScaleTo(panel, TweenArgs{{"x", 2}, {"colour", 1}});
       },
       "\"colour\" is not a tween value"},
      {"negative time",
       [&] {
         Tween::MoveTo(panel, TweenArgs{{"y", 0}, {"time", -1}});
       },
       "\"time\" must not be negative"},
      {"flag as text",
       [&] {
         Tween::MoveTo(panel, TweenArgs{{"y", 0}, {"islocal", "yes"}});
       },
       "\"islocal\" must be true or false"},
      {"fade without alpha",
       [&] {
         Tween::FadeTo(panel, TweenArgs{{"time", 1}});
       },
       "needs \"alpha\""},
      {"inactive object",
       [&] {
         Tween::ScaleFrom(hidden, TweenArgs{{"x", 0}});
       },
       "inactive; no tween"},
      {"no object",
       [&] {
         Tween::MoveTo(nullptr, TweenArgs{{"x", 0}});
       },
       "no object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mark = LogMark();
    c.request();
    const auto lines = LogLinesSince(mark, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
    // Several requests still start a tween from their good values. Stopping it here keeps one case
    // from affecting the next.
    Tween::Stop(panel);
  }
  // A scale-from normally changes the object inside the call, so this checks that the refusal
  // comes before that.
  EXPECT_EQ(hidden->transform().localScale(), Vec3(1));
  // What was good in a request still runs.
  Tween::MoveTo(panel, TweenArgs{{"x", "far"}, {"y", 0}, {"time", 0.25}, {"islocal", true}});
  Frames(2);
  EXPECT_EQ(local(), Vec3(1, 0, 3));
}

// The tween asked for in Update does not move in that same frame. The next frame is its first:
// 0.125 s of 1 s towards x 8 gives 1.
TEST_F(TweenTest, ATweenAskedForDuringAFrameStartsWithTheNextFrame) {
  auto* mover = GameObject::Create("Mover")->AddComponent<LateMover>();
  Frames(1);
  ASSERT_TRUE(mover->asked);
  EXPECT_EQ(mover->transform()->position().x, 0.0f);
  Frames(1);
  EXPECT_EQ(mover->transform()->position().x, 1.0f);
}

// Names are matched without regard to case, and an EaseType value is stored so that it equals its
// text name. A list, chained Set calls and parsed JSON therefore give the same table.
TEST(TweenArgsTest, TablesReadTheSameHoweverTheyAreWritten) {
  const TweenArgs listed{{"x", 0}, {"time", 0.5}, {"EaseType", "spring"}, {"isLocal", true}};
  TweenArgs chained;
  chained.Set("x", 0).Set("time", 0.5).Set("easetype", EaseType::Spring).Set("islocal", true);
  const TweenArgs parsed = TweenArgs::FromValue(
      Value::parse(R"({"x": 0, "time": 0.5, "easetype": "spring", "islocal": true})"));
  // The const_cast only adds const: a braced list needs all its pointers to be of one type.
  for (const TweenArgs* args : {&listed, const_cast<const TweenArgs*>(&chained), &parsed}) {
    ASSERT_NE(args->Find("easetype"), nullptr);
    EXPECT_EQ(*args->Find("EASETYPE"), "spring");
    EXPECT_EQ(*args->Find("time"), 0.5);
    EXPECT_EQ(*args->Find("islocal"), true);
    EXPECT_FALSE(args->Has("y"));
  }
  // A JSON value that is not an object has no names to read and gives an empty table.
  EXPECT_EQ(TweenArgs::FromValue(Value::array({1, 2})).values().size(), 0u);
}

// The first engine is destroyed at the end of the block while its tween is still running. The
// second must start with none, and must then run its own tween to the end.
TEST(TweenEngineTest, EachEngineRunsItsOwnTweens) {
  {
    Engine first;
    first.scenes().AddScene("Test", [] {});
    first.LoadSceneNow(0);
    Tween::MoveTo(GameObject::Create("Old"), TweenArgs{{"x", 5}});
  }
  Engine second;
  second.scenes().AddScene("Test", [] {});
  second.LoadSceneNow(0);
  auto* o = GameObject::Create("New");
  EXPECT_EQ(Tween::Count(o), 0);
  Tween::MoveTo(o, TweenArgs{{"x", 5}, {"time", 0.25}});
  for (int i = 0; i < 3; ++i) second.Frame(kFrame);
  EXPECT_EQ(o->transform().position().x, 5.0f);
}

}  // namespace
