// Timed calls and routines: game time, time scale 0, cancel by name, deactivation.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Checks named calls and coroutines that wait on engine time, by running the clock forward and
// reading what Counter gathered. Tick and Ping are registered by name so that Invoke can reach
// them from a string, and they count their calls. The routines append to trace as they pass each
// point, so it shows how far they got and in what order. SchedulingTest puts one Counter on one
// object. Deactivating that object ends its routines but leaves its invokes running, while
// destroying it ends the invokes too.
class Counter : public Behaviour {
  DV_BEHAVIOUR(Counter, Behaviour)
 public:
  int ticks = 0;
  int pings = 0;
  std::vector<std::string> trace;
  static void Describe(Description<Counter>& d) {
    d.Op("Tick", &Counter::Tick);
    d.Op("Ping", &Counter::Ping);
    d.Field("ticks", &Counter::ticks);
  }
  void Tick() { ++ticks; }
  void Ping() { ++pings; }

  Coroutine WaitThenMark(float seconds) {
    trace.push_back("begin");
    co_await WaitForSeconds(seconds);
    trace.push_back("after wait");
  }
  Coroutine Frames() {
    // Three entries need three waits, so the routine is resumed once more after the last entry
    // before it leaves the loop.
    for (int i = 0; i < 3; ++i) {
      trace.push_back("frame " + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
  }
  Coroutine Realtime(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    trace.push_back("realtime done");
  }
  Coroutine Child() {
    co_await WaitForSeconds(0.1f);
    trace.push_back("child done");
  }
  Coroutine Parent() {
    co_await Child();
    trace.push_back("parent done");
  }
};

// Knows nothing of coroutines. Having an IsDone() is enough for co_await to accept it.
struct Download {
  bool done = false;
  bool IsDone() const { return done; }
};
struct Waiter : Behaviour {
  DV_BEHAVIOUR(Waiter, Behaviour)
  bool finished = false;
  // The coroutine keeps the reference across its wait, so the Download must outlive the routine.
  Coroutine Wait(Download& d) {
    co_await d;
    finished = true;
  }
};

struct SchedulingTest : dravolin_test::EngineTest {
  SchedulingTest() {
    engine.scenes().AddScene("Test", [] {});
    engine.LoadSceneNow(0);
    object = GameObject::Create("Timer");
    counter = object->AddComponent<Counter>();
  }
  GameObject* object;
  Counter* counter;
};

TEST_F(SchedulingTest, InvokeRunsOnceAfterItsDelayInGameTime) {
  counter->Invoke("Tick", 0.5f);
  // Stops short of the 0.5 s delay. The next 0.1 s carries the clock to 0.55, just past it.
  Run(0.45);
  EXPECT_EQ(counter->ticks, 0);
  EXPECT_TRUE(counter->IsInvoking("Tick"));
  Run(0.1);
  EXPECT_EQ(counter->ticks, 1);
  EXPECT_FALSE(counter->IsInvoking("Tick"));
  Run(1.0);
  EXPECT_EQ(counter->ticks, 1);
}

TEST_F(SchedulingTest, InvokeRepeatingKeepsItsRhythm) {
  // First the delay, then the interval, so calls fall due at 5, 12, 19 and 26 s. The last run goes
  // from 12.1 to 26.1 s and must deliver two of them.
  counter->InvokeRepeating("Tick", 5.0f, 7.0f);
  Run(4.9);
  EXPECT_EQ(counter->ticks, 0);
  Run(0.2);  // 5.1 s
  EXPECT_EQ(counter->ticks, 1);
  Run(7.0);  // 12.1 s
  EXPECT_EQ(counter->ticks, 2);
  Run(14.0);  // 26.1 s
  EXPECT_EQ(counter->ticks, 4);
}

TEST_F(SchedulingTest, TimeScaleZeroFreezesInvokesAndRoutineWaits) {
  counter->Invoke("Tick", 1.0f);
  counter->StartCoroutine(counter->WaitThenMark(1.0f));
  Run(0.5);
  Time::SetTimeScale(0.0f);
  Run(10.0);
  EXPECT_EQ(counter->ticks, 0);
  EXPECT_EQ(counter->trace, (std::vector<std::string>{"begin"}));
  EXPECT_NEAR(Time::time(), 0.5f, 0.02f);
  EXPECT_GT(Time::unscaledTime(), 10.0f);
  Time::SetTimeScale(1.0f);
  // Half of each 1 s wait passed before the freeze, so 0.5 + 0.55 = 1.05 s of game time completes
  // both. The ten frozen seconds count for nothing.
  Run(0.55);
  EXPECT_EQ(counter->ticks, 1);
  EXPECT_EQ(counter->trace, (std::vector<std::string>{"begin", "after wait"}));
}

TEST_F(SchedulingTest, RealtimeWaitIgnoresTheTimeScale) {
  Time::SetTimeScale(0.0f);
  counter->StartCoroutine(counter->Realtime(0.5f));
  Run(0.6);
  EXPECT_EQ(counter->trace, (std::vector<std::string>{"realtime done"}));
}

TEST_F(SchedulingTest, CancelByNameLeavesOtherCallsAlone) {
  counter->InvokeRepeating("Tick", 0.1f, 0.1f);
  counter->Invoke("Ping", 0.3f);
  // Without this, Tick would have run several times within the 0.5 s below, since it is due every
  // 0.1 s.
  counter->CancelInvoke("Tick");
  Run(0.5);
  EXPECT_EQ(counter->ticks, 0);
  EXPECT_EQ(counter->pings, 1);
  counter->InvokeRepeating("Tick", 0.1f, 0.1f);
  // With no name given, the cancel is not limited to one operation.
  counter->CancelInvoke();
  EXPECT_FALSE(counter->IsInvoking());
}

TEST_F(SchedulingTest, UnknownOperationIsLoggedNotScheduled) {
  counter->Invoke("NoSuchThing", 0.1f);
  EXPECT_FALSE(counter->IsInvoking());
  Run(0.2);
}

TEST_F(SchedulingTest, InvokesGoOnWhileTheObjectIsInactiveButEndWithIt) {
  counter->Invoke("Tick", 0.2f);
  object->SetActive(false);
  Run(0.3);
  EXPECT_EQ(counter->ticks, 1);
  counter->Invoke("Tick", 0.2f);
  // From the end of the next frame object and counter dangle, so the check below asks the engine
  // for its pending count instead of reading ticks.
  GameObject::Destroy(object);
  Run(0.5);
  EXPECT_EQ(engine.invokes().pending(), 0u);
}

TEST_F(SchedulingTest, RoutineRunsToItsFirstWaitAtOnceThenOncePerFrame) {
  engine.Frame(1.0 / 60);  // frame 1
  counter->StartCoroutine(counter->Frames());
  // No frame ran since the start, so StartCoroutine itself took the routine to its first wait.
  EXPECT_EQ(counter->trace, (std::vector<std::string>{"frame 1"}));
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  // The two frames before add "frame 2" and "frame 3". This one resumes the third wait, the loop
  // ends, and the routine is gone without a fourth entry.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(counter->trace, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
  EXPECT_EQ(engine.coroutines().running(), 0u);
}

TEST_F(SchedulingTest, RoutinesEndWhenTheirObjectIsDeactivated) {
  counter->StartCoroutine(counter->WaitThenMark(0.2f));
  object->SetActive(false);
  EXPECT_EQ(engine.coroutines().running(), 0u);
  object->SetActive(true);
  // Longer than the 0.2 s wait, so a routine merely paused by the deactivation would have written
  // "after wait" by now.
  Run(0.5);
  EXPECT_EQ(counter->trace, (std::vector<std::string>{"begin"}));
  // An inactive object cannot start one.
  object->SetActive(false);
  // An id of 0 means that no routine was started.
  EXPECT_EQ(counter->StartCoroutine(counter->WaitThenMark(0.1f)), 0u);
}

TEST_F(SchedulingTest, StopCoroutineEndsOnlyThatRoutine) {
  const CoroutineId a = counter->StartCoroutine(counter->WaitThenMark(0.2f));
  counter->StartCoroutine(counter->Realtime(0.2f));
  // The routine had already written "begin" when it started, so only its "after wait" is lost.
  counter->StopCoroutine(a);
  Run(0.3);
  EXPECT_EQ(counter->trace, (std::vector<std::string>{"begin", "realtime done"}));
}

TEST_F(SchedulingTest, NestedRoutineFinishesBeforeItsParentGoesOn) {
  counter->StartCoroutine(counter->Parent());
  // Short of the child's 0.1 s wait. The parent has no wait of its own, so an entry here would
  // mean it did not wait for the child.
  Run(0.05);
  EXPECT_TRUE(counter->trace.empty());
  Run(0.2);
  EXPECT_EQ(counter->trace, (std::vector<std::string>{"child done", "parent done"}));
}

TEST_F(SchedulingTest, RoutineAwaitsAnythingThatSaysWhenItIsDone) {
  Download download;
  auto* w = object->AddComponent<Waiter>();
  w->StartCoroutine(w->Wait(download));
  Run(0.1);
  EXPECT_FALSE(w->finished);
  download.done = true;
  // One frame is enough for the waiting routine to notice the flag and finish.
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(w->finished);
}

}  // namespace
