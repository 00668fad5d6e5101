// The level list's held arrows on a scroll view that moves both ways: each held frame steps
// both positions, the frame that sees the release moves nothing, and down wins over up.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_layout.h"
#include "frontend/menu/scroll_btn.h"
#include "frontend/menu/scroller_rect_script.h"

namespace {

using engine::GameObject;
using engine::Vec2;

GameObject* Widget(const char* name, GameObject* parent, Vec2 anchor, Vec2 size) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  o->AddComponent<engine::RectTransform>()->SetAnchor(anchor, size);
  o->AddComponent<engine::Image>();
  return o;
}

struct HeldScrollTest : ::testing::Test {
  HeldScrollTest() {
    // The builder stores pointers to the scene's components in the fixture. They belong to the
    // scene and are filled in when it loads below, so nothing may use them before that.
    engine.scenes().AddScene("List", [this] {
      GameObject* canvas = GameObject::Create("Canvas");
      canvas->AddComponent<engine::RectTransform>();
      canvas->AddComponent<engine::Canvas>();
      GameObject* view = Widget("View", canvas, Vec2(0.5f), Vec2(400.0f, 300.0f));
      GameObject* content = GameObject::Create("Content", &view->transform());
      auto* rect = content->AddComponent<engine::RectTransform>();
      // In a view of 400 × 300 this leaves 2000 units of travel across and 1000 down, so both
      // positions have room to change.
      rect->SetAnchor(Vec2(0.5f), Vec2(2400.0f, 1300.0f));
      scroll = view->AddComponent<engine::ScrollRect>();
      scroll->content = rect;
      list = view->AddComponent<frontend::scrollerRectScript>();
      for (int i = 0; i < 3; ++i) {
        // The anchors fall at 0.1, 0.5 and 0.9 of the canvas width, which spreads the arrows along
        // one row so that a press can aim at a single one.
        GameObject* arrow = Widget("Arrow", canvas, Vec2(0.1f + 0.4f * i, 0.1f), Vec2(80.0f));
        arrows[i] = arrow->AddComponent<frontend::ScrollBtn>();
        arrows[i]->_scrollerRect = list;
      }
      arrows[0]->isDownPress = true;
      arrows[1]->isUpPress = true;
      arrows[2]->isDownPress = arrows[2]->isUpPress = true;
    });
    engine.LoadSceneNow(0);
    engine.Frame(kFrame);
    // Starting in the middle leaves room both ways: the longest hold moves 0.2, so no test runs
    // into 0 or 1, where clamping could hide a wrong step.
    scroll->SetNormalizedPosition(Vec2(0.5f));
  }

  Vec2 CentreOf(const frontend::ScrollBtn* arrow) {
    engine::UiNode node;
    EXPECT_TRUE(engine::LayoutOf(*arrow->gameObject(), &node));
    return node.screen.centre();
  }
  // Holds the arrow down for `frames` frames, then lets go; answers the positions just before
  // the release and after the frame that saw it.
  std::pair<Vec2, Vec2> Hold(const frontend::ScrollBtn* arrow, int frames) {
    // The pointer stays down across frames until it is set again, so one call covers the whole
    // hold.
    engine::Input::SetPointer(CentreOf(arrow), true);
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    const Vec2 held = scroll->normalizedPosition();
    engine::Input::SetPointer(CentreOf(arrow), false);
    engine.Frame(kFrame);
    const Vec2 released = scroll->normalizedPosition();
    // One more frame after the release catches a step that would come late, which the released
    // position alone would miss.
    engine.Frame(kFrame);
    EXPECT_EQ(scroll->normalizedPosition(), released) << "nothing moves once let go";
    return {held, released};
  }

  static constexpr double kFrame = 1.0 / 60;
  engine::ScrollRect* scroll = nullptr;
  frontend::scrollerRectScript* list = nullptr;
  // Indexed by role: 0 scrolls down, 1 scrolls up, 2 has both flags set.
  frontend::ScrollBtn* arrows[3] = {};
  engine::Engine engine;
};

TEST_F(HeldScrollTest, TwentyHeldFramesOfTheDownArrowLowerBothPositionsByATenthTwice) {
  const auto [held, released] = Hold(arrows[0], 20);
  // Each held frame takes 0.01 off both positions: 0.5 − 20 × 0.01 = 0.3.
  EXPECT_NEAR(held.x, 0.3f, 1e-4f);
  EXPECT_NEAR(held.y, 0.3f, 1e-4f);
  EXPECT_EQ(released, held);
  EXPECT_FALSE(list->mouseDown);
  EXPECT_FALSE(list->buttonDown);
}

TEST_F(HeldScrollTest, TheUpArrowRaisesThemAndDownWinsWhenAButtonHasBoth) {
  auto [up, upReleased] = Hold(arrows[1], 10);
  EXPECT_NEAR(up.x, 0.6f, 1e-4f);
  EXPECT_NEAR(up.y, 0.6f, 1e-4f);
  EXPECT_EQ(upReleased, up);
  EXPECT_FALSE(list->buttonUp);

  // This hold starts where the previous one ended: ten steps up led to 0.6, and ten steps down
  // bring it back to 0.5. If up won it would reach 0.7, and if the two cancelled out it would stay
  // at 0.6.
  auto [both, bothReleased] = Hold(arrows[2], 10);
  EXPECT_NEAR(both.x, 0.5f, 1e-4f);
  EXPECT_NEAR(both.y, 0.5f, 1e-4f);
  EXPECT_EQ(bothReleased, both);
  EXPECT_FALSE(list->buttonDown);
  EXPECT_TRUE(list->buttonUp) << "only the release during a down step is seen";
}

}  // namespace
