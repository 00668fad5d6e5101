/*
 * Runs small scenes for a few frames and checks when behaviours, hooks, systems, coroutines,
 * destruction and scene changes get their turn. Most behaviours here append a line to one shared
 * list, and the tests compare that list with the expected sequence or search it. The fixture
 * empties the list before each test, and tests empty it again after loading when only the frame
 * matters. Frame lengths are chosen with the 0.02 s fixed step in mind, since they decide whether
 * FixedUpdate appears.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/coroutine.h"
#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

using namespace engine;

namespace {

// Shared by the whole file because the engine creates the behaviours, which therefore have no
// pointer to the running test.
std::vector<std::string> calls;

// Writes label and callback name at the moment of each call. In a scene function the label can be
// set just after AddComponent and still be in time for Awake, because waking waits until the scene
// is built.
class Recorder : public Behaviour {
  DV_BEHAVIOUR(Recorder, Behaviour)
 public:
  std::string label = "r";
  static void Describe(Description<Recorder>& d) {
    d.Field("label", &Recorder::label);
    d.Op("Ping", &Recorder::Ping);
  }
  void Ping() { calls.push_back(label + ".Ping"); }
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

class Thrower : public Behaviour {
  DV_BEHAVIOUR(Thrower, Behaviour)
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

struct Finder : Behaviour {
  DV_BEHAVIOUR(Finder, Behaviour)
  GameObject* found = nullptr;
  // The object looked for is created after this one, so the search succeeds only if waking waits
  // for the whole scene.
  void Awake() override { found = GameObject::Find("Later"); }
};

struct SelfDestroyer : Behaviour {
  DV_BEHAVIOUR(SelfDestroyer, Behaviour)
  void Update() override {
    // Destroy only marks the object. The Ref made on the next line still tests true, which shows
    // that the object stays alive for the rest of the frame.
    GameObject::Destroy(gameObject());
    calls.push_back(std::string("still here: ") + (Ref<GameObject>(gameObject()) ? "yes" : "no"));
  }
};

struct EngineFixture : ::testing::Test {
  EngineFixture() { calls.clear(); }
  Engine engine;
};

TEST_F(EngineFixture, FirstFrameRunsCallbacksInTheDocumentedOrder) {
  engine.scenes().AddScene("Test", [] {
    auto* o = GameObject::Create("A");
    o->AddComponent<Recorder>()->label = "a";
  });
  engine.LoadSceneNow(0);
  // Awake and OnEnable happen once the scene exists, before any frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  calls.clear();
  // A frame of 0.02 s makes exactly one fixed step due. Start belongs to this first frame, not to
  // loading, and comes before the fixed step.
  engine.Frame(0.02);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFixture, AwakeSeesEveryObjectOfTheScene) {
  Finder* f = nullptr;
  engine.scenes().AddScene("Test", [&] {
    // If AddComponent woke the behaviour at once, found would be null, as Later does not exist yet
    // at this point.
    f = GameObject::Create("First")->AddComponent<Finder>();
    GameObject::Create("Later");
  });
  engine.LoadSceneNow(0);
  ASSERT_NE(f->found, nullptr);
  EXPECT_EQ(f->found->name(), "Later");
}

TEST_F(EngineFixture, InactiveObjectWakesWhenFirstActivatedAndDeactivationDisables) {
  engine.scenes().AddScene("Test", [] {});
  engine.LoadSceneNow(0);
  auto* o = GameObject::Create("A");
  // Deactivated before the component is added, so adding it wakes nothing and there is time to set
  // the label.
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  r->label = "a";
  engine.Frame(0.016);
  EXPECT_TRUE(calls.empty());
  o->SetActive(true);
  engine.Frame(0.016);
  // No frame follows, so OnDisable has to be called within SetActive itself.
  o->SetActive(false);
  // The second frame reaches 0.032 s of game time, so one fixed step of 0.02 s is due.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                             "a.Update", "a.LateUpdate", "a.OnDisable"}));
}

TEST_F(EngineFixture, AWokenBehaviourStartsTheFrameAfterWhateverMakesItReady) {
  // Each case wakes a behaviour, keeps it from starting for some frames, then makes it ready
  // one way or another.
  struct Case {
    const char* how;
    // The lambdas in the table capture nothing, which lets them convert to these plain function
    // pointers. Everything a case needs comes in as arguments.
    void (*hold)(GameObject* parked, GameObject* object, Recorder* r);
    void (*release)(GameObject* parked, GameObject* object, Recorder* r);
  };
  const Case cases[] = {
      {"enabled", [](GameObject*, GameObject*, Recorder* r) { r->SetEnabled(false); },
       [](GameObject*, GameObject*, Recorder* r) { r->SetEnabled(true); }},
      {"activated", [](GameObject*, GameObject* o, Recorder*) { o->SetActive(false); },
       [](GameObject*, GameObject* o, Recorder*) { o->SetActive(true); }},
      {"parent activated",
       [](GameObject* parked, GameObject* o, Recorder*) {
         o->transform().SetParent(&parked->transform());
         parked->SetActive(false);
       },
       [](GameObject* parked, GameObject*, Recorder*) { parked->SetActive(true); }},
      {"moved from under an inactive parent",
       [](GameObject* parked, GameObject* o, Recorder*) {
         // The reverse order of the case above: here the object moves under a parent that is
         // already inactive, and it becomes ready by leaving that parent, not by the parent's
         // activation.
         parked->SetActive(false);
         o->transform().SetParent(&parked->transform());
       },
       [](GameObject*, GameObject* o, Recorder*) { o->transform().SetParent(nullptr); }},
  };
  engine.scenes().AddScene("Test", [] {});
  engine.LoadSceneNow(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* parked = GameObject::Create("Parked");
    GameObject* o = GameObject::Create("A");
    // Another behaviour starting meanwhile must not let this one through.
    GameObject::Create("Other")->AddComponent<Recorder>()->label = "other";
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    c.hold(parked, o, r);
    calls.clear();
    // Other starts during these frames. A list of waiting behaviours that was emptied at that
    // point would lose this one, and the check after release would then find no start.
    for (int frame = 0; frame < 3; ++frame) engine.Frame(0.001);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 0);
    c.release(parked, o, r);
    calls.clear();
    engine.Frame(0.001);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 1);
    // The list is not cleared before this frame, so a count still at 1 means that Start did not
    // run a second time.
    engine.Frame(0.001);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 1);
    GameObject::Destroy(parked);
    GameObject::Destroy(o);
    // Destruction takes effect at a frame's end, so this frame removes the case's objects before
    // the next case makes new ones with the same names.
    engine.Frame(0.001);
  }
}

// Bad is created before Good, so Good's update shows that the engine carried on after the
// exception and did not abandon the remaining behaviours.
TEST_F(EngineFixture, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  engine.scenes().AddScene("Test", [] {
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Recorder>()->label = "g";
  });
  engine.LoadSceneNow(0);
  std::uint64_t next = 0;
  // Used only for the position it writes to next, so that the later read returns just the lines
  // logged by the frame.
  LogLinesSince(0, &next);
  engine.Frame(0.016);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "g.Update"), calls.end());
  auto lines = LogLinesSince(next, nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  // The logged line names the type, the callback and the object.
  EXPECT_NE(lines[0].text.find("Thrower.Update on Bad"), std::string::npos);
}

TEST_F(EngineFixture, DestroyHappensAtTheEndOfTheFrame) {
  engine.scenes().AddScene("Test", [] {
    auto* o = GameObject::Create("A");
    o->AddComponent<SelfDestroyer>();
    GameObject::Create("Child", &o->transform())->AddComponent<Recorder>()->label = "c";
  });
  engine.LoadSceneNow(0);
  calls.clear();
  engine.Frame(0.016);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "still here: yes"), calls.end());
  // The child was never destroyed directly; it goes with its parent and still gets its OnDestroy.
  // Afterwards no behaviour is left registered.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "c.OnDestroy"), calls.end());
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_EQ(engine.behaviourCount(), 0u);
}

}  // namespace

namespace {

TEST_F(EngineFixture, HooksAddedOrRemovedWhileHooksRunAreSafe) {
  engine.scenes().AddScene("Test", [] {});
  engine.LoadSceneNow(0);
  int added = 0;
  int selfRemoving = 0;
  int token = 0;
  token = engine.AddHook(FrameStage::Poll, [&] {
    ++selfRemoving;
    // The hook goes on using its captured references after removing itself, so the engine has to
    // keep the running function alive until it returns, even while the list grows.
    engine.RemoveHook(token);
    // Enough new hooks to make the list grow under the running one.
    for (int i = 0; i < 64; ++i) engine.AddHook(FrameStage::Poll, [&] { ++added; });
  });
  engine.Frame(0.016);
  engine.Frame(0.016);
  EXPECT_EQ(selfRemoving, 1);
  EXPECT_EQ(added, 64 * 2);  // added in the first frame's pass, they run in it and in the next
}

}  // namespace

namespace {

// Stands in for an engine system in its slot, to show where the slot runs in the frame.
template <SystemSlot S>
struct SlotProbe : EngineSystem {
  // The slot is a compile-time property of the type, so each instance of this template takes a
  // different place in the frame.
  static constexpr SystemSlot kSlot = S;
  SlotProbe(Engine&) {}
  const char* name = "?";
  void OnFrame() override { calls.push_back(std::string("system ") + name); }
};

struct Routine : Behaviour {
  DV_BEHAVIOUR(Routine, Behaviour)
  void Awake() override { StartCoroutine(Run()); }
  // Started from Awake while the scene loads, so NextFrame ends in the first frame, after the Poll
  // hooks. EndOfFrame then resumes it in that same frame, after the Render hooks.
  Coroutine Run() {
    co_await NextFrame();
    calls.push_back("routine after the next frame");
    co_await EndOfFrame();
    calls.push_back("routine at the end of the frame");
  }
};

struct Doomed : Behaviour {
  DV_BEHAVIOUR(Doomed, Behaviour)
  void OnDisable() override { calls.push_back("doomed.OnDisable"); }
  void OnDestroy() override { calls.push_back("doomed.OnDestroy"); }
};

// In Update: schedules a timed call, destroys the doomed object and asks for the next scene.
struct Director : Behaviour {
  DV_BEHAVIOUR(Director, Behaviour)
  static void Describe(Description<Director>& d) { d.Op("Ping", &Director::Ping); }
  void Ping() { calls.push_back("timed call"); }
  void Update() override {
    // None of the next three requests takes effect here. Even with a delay of zero the timed call
    // waits until the updates are over, which is why "Update", pushed last, still appears before
    // "timed call" in the list.
    Invoke("Ping", 0.0f);
    GameObject::Destroy(GameObject::Find("Doomed"));
    SceneManager::LoadScene("Next");
    calls.push_back("Update");
  }
};

TEST_F(EngineFixture, EveryStepOfAFrameRunsInTheDocumentedOrder) {
  engine.scenes().AddScene("First", [] {
    auto* o = GameObject::Create("A");
    o->AddComponent<Recorder>()->label = "a";
    o->AddComponent<Routine>();
    o->AddComponent<Director>();
    GameObject::Create("Doomed")->AddComponent<Doomed>();
  });
  engine.scenes().AddScene(
      "Next", [] { GameObject::Create("B")->AddComponent<Recorder>()->label = "next"; });
  engine.LoadSceneNow(0);
  // Made in the opposite order to their slots: the slots decide, not the order of making.
  engine.System<SlotProbe<SystemSlot::Audio>>().name = "Audio";
  engine.System<SlotProbe<SystemSlot::Tweens>>().name = "Tweens";
  engine.System<SlotProbe<SystemSlot::Physics>>().name = "Physics";
  engine.System<SlotProbe<SystemSlot::UiEvents>>().name = "UiEvents";
  engine.System<SlotProbe<SystemSlot::Input>>().name = "Input";
  // Indexed by the stage's number, so the names must follow the order of FrameStage and there must
  // be one for each stage before Count.
  const char* stages[] = {"Input", "PhysicsStep", "AfterUpdate", "Poll", "Render", "EndOfFrame"};
  for (int i = 0; i < static_cast<int>(FrameStage::Count); ++i) {
    // i is copied because the hook runs after the loop has ended. The first hook also records the
    // frame count, which shows that the clock advanced before the input stage.
    engine.AddHook(static_cast<FrameStage>(i), [this, i, &stages] {
      std::string line = std::string("hook ") + stages[i];
      if (i == 0) line += " at frame " + std::to_string(engine.time().frameCount);
      calls.push_back(line);
    });
  }
  // Drops the Awake and OnEnable lines recorded during loading, leaving only the frame itself.
  calls.clear();
  engine.Frame(0.02);  // one fixed step is due
  // The new scene's recorder wakes and is enabled in this frame but does not start; that waits for
  // the next one. The EndOfFrame hook comes after the scene change, so it already sees the new
  // scene.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "system Input",
                       "system UiEvents",
                       "hook Input at frame 1",  // the clock moved first
                       "a.Start",
                       "a.FixedUpdate",
                       "system Physics",
                       "hook PhysicsStep",
                       "a.Update",
                       "Update",
                       "timed call",
                       "hook Poll",
                       "routine after the next frame",
                       "system Tweens",
                       "hook AfterUpdate",
                       "a.LateUpdate",
                       "system Audio",
                       "hook Render",
                       "routine at the end of the frame",
                       "doomed.OnDisable",
                       "doomed.OnDestroy",
                       "a.OnDisable",  // the scene change, once the frame's destruction is over
                       "a.OnDestroy",
                       "next.Awake",
                       "next.OnEnable",
                       "hook EndOfFrame",
                   }));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
}

}  // namespace
