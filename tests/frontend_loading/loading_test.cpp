// The loading screen in a small build list: the default target, the 0.1 s wait, the async
// load and what the screen shows while it runs.
#include "frontend/loading/loading.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "frontend/loading/dont_destroy_on_load.h"
#include "frontend/loading/go_through_loading.h"
#include "frontend/loading/loading_progress.h"
#include "frontend/loading/loading_scene.h"
#include "frontend/loading/loading_types.h"
#include "frontend/loading/scene_names.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// A power of two is exact in binary, so adding up frame times brings in no rounding error and the
// 0.1 s wait ends on a predictable frame.
constexpr double kFrame = 1.0 / 64;

struct LoadingTest : ::testing::Test {
  LoadingTest() {
    // Taken before the scenes are added and the first one loaded, so errors logged during that
    // setup also show up in Errors().
    engine::LogLinesSince(0, &logStart);
    // The target is static and outlives the engine, so it is cleared before and after each test; a
    // leftover name would hide the default to the menu.
    frontend::Loading::nextlevel.clear();
    // Makes a scene builder that creates one named object. Finding that object later proves that
    // the scene was really built, not just that its name became active.
    auto marker = [](const char* name) { return [name] { GameObject::Create(name); }; };
    engine.scenes().AddScene("StartUp", [] {
      GameObject::Create("Framework")->AddComponent<frontend::DontDestroyOnLoad>();
      GameObject::Create("StartUpOnly");
    });
    engine.scenes().AddScene(std::string(frontend::scene_name::kLoading),
                             &frontend::BuildLoadingScene);
    engine.scenes().AddScene(std::string(frontend::scene_name::kMenu), marker("MenuRoot"));
    engine.scenes().AddScene(std::string(frontend::scene_name::kInGameNew), marker("RaceRoot"));
    // Index 0 is "StartUp", the first scene added above.
    engine.LoadSceneNow(0);
  }
  ~LoadingTest() override { frontend::Loading::nextlevel.clear(); }

  void Frame() { engine.Frame(kFrame); }
  std::string ActiveScene() const { return SceneManager::GetActiveScene().name; }
  // Frames until the active scene is no longer "Loading" (at most `limit`).
  int FramesUntilLoaded(int limit = 100) {
    int n = 0;
    while (ActiveScene() == frontend::scene_name::kLoading && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : engine::LogLinesSince(logStart, nullptr)) {
      // Warnings are left out, so a test that expects no errors can still pass when some were
      // logged.
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    }
    return out;
  }

  std::uint64_t logStart = 0;
  engine::Engine engine;
};

TEST_F(LoadingTest, GoingThroughLoadingEndsInTheTargetSceneAndFrameworkObjectsSurvive) {
  frontend::GoThroughLoading(std::string(frontend::scene_name::kInGameNew));
  EXPECT_EQ(ActiveScene(), "StartUp") << "the load waits for the end of the frame";
  Frame();
  ASSERT_EQ(ActiveScene(), "Loading");
  EXPECT_EQ(frontend::Loading::nextlevel, "InGameNew");
  FramesUntilLoaded();
  EXPECT_EQ(ActiveScene(), "InGameNew");
  EXPECT_NE(GameObject::Find("RaceRoot"), nullptr);
  EXPECT_NE(GameObject::Find("Framework"), nullptr);
  // This object has no DontDestroyOnLoad, so its absence shows that the old scene was torn down
  // and that "Framework" survived because of its component.
  EXPECT_EQ(GameObject::Find("StartUpOnly"), nullptr);
  EXPECT_EQ(frontend::Loading::nextlevel, "InGameNew") << "never cleared";
  EXPECT_EQ(frontend::Loading::instance, nullptr);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadingTest, EnteringWithNoNextSceneLoadsTheMenu) {
  // Loading the scene directly bypasses GoThroughLoading, so the target is still empty when the
  // screen starts.
  SceneManager::LoadScene(std::string(frontend::scene_name::kLoading));
  Frame();
  ASSERT_EQ(ActiveScene(), "Loading");
  // The default name is checked after one more frame, which lets the screen run once after its
  // scene became active.
  Frame();
  EXPECT_EQ(frontend::Loading::nextlevel, "Menu");
  FramesUntilLoaded();
  EXPECT_EQ(ActiveScene(), "Menu");
  EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(LoadingTest, TheLoadStartsByNameOnlyOnceATenthOfASecondHasPassed) {
  frontend::GoThroughLoading(std::string(frontend::scene_name::kMenu));
  Frame();
  frontend::Loading* loading = frontend::Loading::Instance();
  ASSERT_NE(loading, nullptr);
  // What the scene shows stays as it is until the load has started.
  loading->fillBar->SetFillAmount(0.25f);
  loading->progressTxt->text = "scene text";

  Frame();  // the screen first runs
  ASSERT_EQ(frontend::Loading::instance, loading);
  // The wait is a pending call looked up by method name, so the string must match the name the
  // screen schedules.
  EXPECT_TRUE(loading->IsInvoking("NextScene"));
  const double startedAt = engine.time().time;
  // Frames of 1/64 s: 6 of them make 0.09375 s, the 7th passes 0.1 s.
  for (int i = 1; i <= 6; ++i) {
    Frame();
    EXPECT_EQ(loading->AsyncOperationObj, nullptr) << "after " << engine.time().time - startedAt;
    EXPECT_FLOAT_EQ(loading->fillBar->fillAmount(), 0.25f);
    EXPECT_EQ(loading->progressTxt->text, "scene text");
  }
  // This seventh frame brings the wait to 7/64 = 0.109375 s, past the limit; the pending call has
  // then fired and is gone.
  Frame();
  EXPECT_NE(loading->AsyncOperationObj, nullptr);
  EXPECT_FALSE(loading->IsInvoking("NextScene"));
}

// What the screen shows at the render stage of each frame while the load runs.
struct Shown {
  float p;
  float fill;
  float progressScaleValue;
  std::string label;
};

TEST_F(LoadingTest, BarAndLabelFollowTheAsyncLoadUntilTheTargetActivates) {
  std::vector<Shown> shown;
  // The hook runs in every frame but records only while a screen exists and its load has started,
  // so the waiting frames add nothing to the list.
  engine.AddHook(engine::FrameStage::Render, [&shown] {
    frontend::Loading* l = frontend::Loading::instance;
    if (!l || !l->AsyncOperationObj) return;
    shown.push_back(Shown{l->AsyncOperationObj->progress(), l->fillBar->fillAmount(),
                          l->progressScaleValue, l->progressTxt->text});
  });
  frontend::GoThroughLoading(std::string(frontend::scene_name::kInGameNew));
  Frame();
  FramesUntilLoaded();
  ASSERT_EQ(ActiveScene(), "InGameNew");

  // The frame that starts the load still shows the scene's own "0%"; the load stands ready
  // (0.9) at that frame's end, so the next frame shows a full bar and 100% and hands over.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.front().label, "0%");
  const Shown& ready = shown.back();
  EXPECT_FLOAT_EQ(ready.p, 0.9f);
  EXPECT_EQ(ready.label, "100%");
  EXPECT_FLOAT_EQ(ready.fill, 1.0f);
  // 0.9 × 1.15 = 1.035 is capped at 1, so the scale value and the fill agree, while the label
  // comes from 0.9 × 111.5 = 100.35.
  EXPECT_FLOAT_EQ(ready.progressScaleValue, 1.0f);
}

TEST_F(LoadingTest, ATargetOutsideTheBuildListIsReportedAndTheMenuLoadsInstead) {
  frontend::GoThroughLoading("Nowhere");
  Frame();
  FramesUntilLoaded();
  EXPECT_EQ(ActiveScene(), "Menu");
  // Asks for at least one error and does not pin its wording or how many there are.
  EXPECT_FALSE(Errors().empty());
}

TEST_F(LoadingTest, InstanceFindsTheScreenOfTheCurrentSceneAndForgetsItWithTheScene) {
  // The start scene has no loading screen, so the search comes back empty.
  EXPECT_EQ(frontend::Loading::Instance(), nullptr);
  frontend::GoThroughLoading(std::string(frontend::scene_name::kMenu));
  Frame();
  frontend::Loading* found = frontend::Loading::Instance();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, GameObject::FindObjectOfType<frontend::Loading>());
  EXPECT_EQ(frontend::Loading::_instance, found);
  EXPECT_EQ(found->gameObject()->transform().parent(), nullptr) << "on the scene's root";
  FramesUntilLoaded();
  // The field is read before Instance() is called again, so it shows what the scene change left
  // behind and not the outcome of a new search.
  EXPECT_EQ(frontend::Loading::_instance, nullptr);
  EXPECT_EQ(frontend::Loading::Instance(), nullptr);
}

TEST_F(LoadingTest, TheDriverSetsNextLevelByNameBeforeAnyLoadingScreenExists) {
  frontend::RegisterLoadingTypes();
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("Loading");
  ASSERT_NE(type, nullptr);
  const engine::FieldInfo* nextlevel = type->FindField("nextlevel");
  ASSERT_NE(nextlevel, nullptr);
  std::string error;
  // The object is null because nextlevel is static; the driver can therefore choose a target while
  // no screen exists.
  ASSERT_TRUE(nextlevel->set(nullptr, "InGameNew", &error)) << error;
  EXPECT_EQ(frontend::Loading::nextlevel, "InGameNew");
  // The driver reaches members by these strings, so renaming one in the registration breaks
  // scripts without a compile error. This loop catches that.
  for (const char* field : {"instance", "_instance", "fillBar", "progressTxt", "AsyncOperationObj",
                            "progressScaleValue"}) {
    EXPECT_NE(type->FindField(field), nullptr) << field;
  }
  EXPECT_NE(type->FindOp("NextScene"), nullptr);
  EXPECT_NE(type->FindOp("Instance"), nullptr);
  EXPECT_NE(engine::TypeRegistry::Instance().Find("DontDestroyOnLoad"), nullptr);
}

}  // namespace
