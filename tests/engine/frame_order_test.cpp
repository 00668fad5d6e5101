#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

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
  void Awake() override { found = GameObject::Find("Later"); }
};

struct SelfDestroyer : Behaviour {
  DV_BEHAVIOUR(SelfDestroyer, Behaviour)
  void Update() override {
    GameObject::Destroy(gameObject());
    calls.push_back(std::string("still here: ") +
                    (GameObject::IsAlive(gameObject()) ? "yes" : "no"));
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
  engine.Frame(0.02);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFixture, AwakeSeesEveryObjectOfTheScene) {
  Finder* f = nullptr;
  engine.scenes().AddScene("Test", [&] {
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
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  r->label = "a";
  engine.Frame(0.016);
  EXPECT_TRUE(calls.empty());
  o->SetActive(true);
  engine.Frame(0.016);
  o->SetActive(false);
  // The second frame reaches 0.032 s of game time, so one fixed step of 0.02 s is due.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                             "a.Update", "a.LateUpdate", "a.OnDisable"}));
}

TEST_F(EngineFixture, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  engine.scenes().AddScene("Test", [] {
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Recorder>()->label = "g";
  });
  engine.LoadSceneNow(0);
  std::uint64_t next = 0;
  LogLinesSince(0, &next);
  engine.Frame(0.016);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "g.Update"), calls.end());
  auto lines = LogLinesSince(next, nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].level, LogLevel::Error);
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
