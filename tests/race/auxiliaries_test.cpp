// The minimap follower, the stand-alone pause toggle, the self-closing panel and the spinner.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "race/mini_map_cam.h"
#include "race/object_rotate.h"
#include "race/pause_game.h"
#include "race/save_point_panel.h"
#include "support/engine_test.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vec3;

// Steps small race components frame by frame in tiny scenes and reads back their transforms,
// active flags and the game clock. Build registers a scene and loads it at once, so pointers that
// its lambda captures by reference are set when it returns. It loads scene 0, which is why the
// restart test, needing a second scene, registers and loads its own. Several tests set the time
// scale by hand first, so that a later value can be credited to the component.
struct Auxiliaries : dravolin_test::EngineTest {
  void Build(std::function<void()> build) {
    engine.scenes().AddScene("Scene", std::move(build));
    engine.LoadSceneNow(0);
  }
};

TEST_F(Auxiliaries, TheMinimapFollowsThePlayerArrowOverTheGroundFromATenthOfASecond) {
  GameObject* arrow = nullptr;
  race::MiniMapCam* cam = nullptr;
  Build([&] {
    cam = GameObject::Create("MiniMapCam")->AddComponent<race::MiniMapCam>();
    // The height and the downward pitch differ from the arrow's, so a follower that copied the
    // whole pose would be caught.
    cam->transform()->SetPosition(Vec3(0.0f, 500.0f, 0.0f));
    cam->transform()->SetEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    arrow = GameObject::Create("Arrow");
    arrow->SetTag("PlayerArrow");
    arrow->transform().SetPosition(Vec3(30.0f, 2.0f, -70.0f));
  });
  // Three frames are 0.05 s, still short of the 0.1 s lookup.
  Frames(3);
  EXPECT_EQ(cam->target, nullptr) << "looked up only after 0.1 s";
  // Nine frames in all, 0.15 s, so the lookup is behind us.
  Frames(6);
  ASSERT_EQ(cam->target, arrow);
  // Moved after the lookup, so the camera must follow continuously and not copy the position once.
  // It takes x -15 and z 240 but not the height of 8.
  arrow->transform().SetPosition(Vec3(-15.0f, 8.0f, 240.0f));
  Frames(1);
  const Vec3 p = cam->transform()->position();
  EXPECT_FLOAT_EQ(p.x, -15.0f);
  EXPECT_FLOAT_EQ(p.y, 500.0f) << "keeps its own height";
  EXPECT_FLOAT_EQ(p.z, 240.0f);
  EXPECT_NEAR(cam->transform()->eulerAngles().x, 90.0f, 1e-3f) << "and its rotation";
}

TEST_F(Auxiliaries, WithoutAPlayerArrowTheMinimapStaysWhereItIs) {
  race::MiniMapCam* cam = nullptr;
  Build([&] {
    cam = GameObject::Create("MiniMapCam")->AddComponent<race::MiniMapCam>();
    cam->transform()->SetPosition(Vec3(5.0f, 500.0f, 6.0f));
    GameObject::Create("Arrow")->transform().SetPosition(Vec3(30.0f, 0.0f, 30.0f));  // untagged
  });
  // Half a second, five times the lookup delay, without an object carrying the tag.
  Frames(30);
  EXPECT_EQ(cam->target, nullptr);
  EXPECT_EQ(cam->transform()->position(), Vec3(5.0f, 500.0f, 6.0f));
}

TEST_F(Auxiliaries, ReturningToTheApplicationFindsTheGamePausedUntilTheToggleIsPressed) {
  race::PauseGame* toggle = nullptr;
  Build([&] {
    toggle = GameObject::Create("Pause")->AddComponent<race::PauseGame>();
    toggle->pasuePanel = GameObject::Create("PausePanel");
    toggle->pasuePanel->SetActive(false);
  });
  // Stopped beforehand, so the 1.0 after the first frame comes from the component.
  Time::SetTimeScale(0.0f);
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the first run sets the clock going";
  EXPECT_FALSE(toggle->ispaused);

  toggle->GamePause();
  EXPECT_TRUE(toggle->ispaused);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(toggle->pasuePanel->activeSelf());
  toggle->GamePause();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(toggle->pasuePanel->activeSelf());

  // The game was running when the application was left. Ten frames after the return it is still
  // paused, so nothing resumes it by itself.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  Frames(10);
  EXPECT_TRUE(toggle->ispaused);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(toggle->pasuePanel->activeSelf());
  // One press is enough to resume, because the flag, the clock and the panel were all set to
  // paused together.
  toggle->GamePause();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(toggle->pasuePanel->activeSelf());
}

TEST_F(Auxiliaries, ThePanelBarDrainsPerFrameAndThePanelHidesAfter334Frames) {
  race::SavePointPanel* panel = nullptr;
  engine::Image* bar = nullptr;
  Build([&] {
    auto* o = GameObject::Create("SavePointPanel");
    panel = o->AddComponent<race::SavePointPanel>();
    bar = GameObject::Create("Bar", &o->transform())->AddComponent<engine::Image>();
    panel->fillBar = bar;
  });
  // Frame rate does not matter: 30 frames per second take twice as long as 60.
  Frames(100, 1.0 / 30.0);
  EXPECT_TRUE(panel->isShowing);
  // Each frame takes 0.003 from a full bar: 1 - 100 x 0.003 = 0.7.
  EXPECT_NEAR(bar->fillAmount(), 0.7f, 1e-4f);
  Time::SetTimeScale(0.0f);  // and neither does the clock
  // 333 frames in all leave 1 - 0.999 = 0.001.
  Frames(233);
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "333 frames leave a sliver";
  EXPECT_NEAR(panel->countTimer, 0.001f, 1e-4f);
  // Frame 334 would bring the sum to -0.002; the panel hides and the bar reads exactly 0.
  Frames(1);
  EXPECT_FALSE(panel->isShowing);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(Auxiliaries, TheRestartButtonReloadsTheCurrentSceneWithTheClockRunning) {
  int built = 0;
  race::SavePointPanel* panel = nullptr;
  // Takes index 0, so a restart that loaded the first scene instead of the active one would end up
  // here.
  engine.scenes().AddScene("Menu", [] { GameObject::Create("MenuRoot"); });
  engine.scenes().AddScene("InGameNew", [&] {
    // Counts the builds, while `panel` is overwritten by each one and so points at the newest
    // panel.
    ++built;
    panel = GameObject::Create("SavePointPanel")->AddComponent<race::SavePointPanel>();
  });
  engine.LoadSceneNow(1);
  Frames(1);
  Time::SetTimeScale(0.0f);
  panel->TestContinueGame();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // No frame has run since the button, so this is still the old panel; the reload comes with the
  // next frame.
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "InGameNew");
  EXPECT_EQ(built, 2);
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "a new panel";
}

TEST_F(Auxiliaries, TheSpinnerTurnsThirtyDegreesASecondOfGameTimeAboutItsOwnUp) {
  GameObject* spinner = nullptr;
  Build([&] {
    spinner = GameObject::Create("Coin");
    // With the object rolled, its own up lies level. A turn about the world's up would also swing
    // forward by 30 degrees, but would drag this axis along and bring the dot product below to
    // about 0.87.
    spinner->transform().SetEulerAngles(Vec3(0.0f, 0.0f, 90.0f));  // lying on its side
    spinner->AddComponent<race::ObjectRotate>();
  });
  // The directions are taken after this frame, so its turn is not part of the measured angle.
  Frames(1);
  const Vec3 up = spinner->transform().up();
  const Vec3 forward0 = spinner->transform().forward();
  Frames(60);  // one second
  const Vec3 forward1 = spinner->transform().forward();
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp. The tolerance is a little over one frame's turn of 0.5 degrees.
  EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(forward0, forward1), -1.0f, 1.0f))), 30.0f,
              0.6f);
  EXPECT_NEAR(glm::dot(spinner->transform().up(), up), 1.0f, 1e-4f) << "about its own up axis";
  Time::SetTimeScale(0.0f);
  Frames(60);
  EXPECT_NEAR(glm::dot(spinner->transform().forward(), forward1), 1.0f, 1e-6f)
      << "still while frozen";
}

}  // namespace
