// Hit-testing: which widget a point on the screen reaches.
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using RaycastTest = UiFixture;

const Vec2 kCentre{640, 360};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* back = ImageAt(canvas, "Back", {0, 0}, {400, 400});
  Image* child = ImageAt(back, "Child", {-100, 0}, {100, 100});
  Image* front = ImageAt(canvas, "Front", {0, 0}, {100, 100});
  EXPECT_EQ(UiRaycast(kCentre), front->gameObject());
  // The child of the earlier sibling is under the later sibling but over its own parent.
  EXPECT_EQ(UiRaycast(kCentre + Vec2(-100, 0)), child->gameObject());
  EXPECT_EQ(UiRaycast(kCentre + Vec2(150, 150)), back->gameObject());
  EXPECT_EQ(UiRaycast(kCentre + Vec2(300, 0)), nullptr);
  // Moving the back panel last puts it, and its child, on top.
  back->transform()->SetAsLastSibling();
  EXPECT_EQ(UiRaycast(kCentre), back->gameObject());
}

TEST_F(RaycastTest, CanvasSortOrderComesBeforeSceneOrder) {
  Canvas* high = MakeCanvas("High", 5);
  Image* onHigh = ImageAt(high, "OnHigh", {0, 0}, {100, 100});
  Canvas* low = MakeCanvas("Low", 0);
  ImageAt(low, "OnLow", {0, 0}, {100, 100});
  EXPECT_EQ(UiRaycast(kCentre), onHigh->gameObject());
  // With equal orders the later canvas is on top.
  high->sortOrder = 0;
  EXPECT_EQ(UiRaycast(kCentre)->name(), "OnLow");
}

// The front widget made unhittable in one way or another: the tap reaches the one behind.
TEST_F(RaycastTest, UnhittableWidgetsLetThePointThrough) {
  struct Case {
    const char* what;
    std::function<void(Image* front)> change;
  };
  const Case cases[] = {
      {"inactive", [](Image* f) { f->gameObject()->SetActive(false); }},
      {"parent inactive",
       [](Image* f) { f->transform()->parent()->gameObject()->SetActive(false); }},
      {"raycast target off", [](Image* f) { f->raycastTarget = false; }},
      {"image disabled", [](Image* f) { f->SetEnabled(false); }},
      {"scaled to zero",
       [](Image* f) {
         f->transform()->SetLocalScale({0, 0, 1});
       }},
      {"parent scaled to zero",
       [](Image* f) {
         f->transform()->parent()->SetLocalScale({0, 0, 1});
       }},
      {"group lets taps through",
       [](Image* f) {
         f->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts =
             false;
       }},
      {"clipped by a mask",
       [](Image* f) {
         f->transform()->parent()->gameObject()->AddComponent<RectMask2D>();
         f->transform()->SetLocalPosition({500, 0, 0});
       }},
      {"canvas disabled",
       [](Image* f) { f->gameObject()->GetComponentInParent<Canvas>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas* under = MakeCanvas("Under");
    Image* back = ImageAt(under, "Back", {0, 0}, {2000, 2000});
    Canvas* over = MakeCanvas("Over");
    RectTransform* holder = Widget(over, "Holder", {0, 0}, {100, 100});
    Image* front = ImageAt(holder, "Front", {0, 0}, {100, 100});
    ASSERT_EQ(UiRaycast(kCentre), front->gameObject());
    c.change(front);
    // Where the front widget now is (moved or not), the back one is hit.
    EXPECT_EQ(UiRaycast(kCentre), back->gameObject());
    EXPECT_EQ(UiRaycast(kCentre + Vec2(500, 0)), back->gameObject());
    GameObject::Destroy(under->gameObject());
    GameObject::Destroy(over->gameObject());
    Frames(1);
  }
}

TEST_F(RaycastTest, ClearImageStillBlocks) {
  Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  ButtonAt(canvas, "Button", {0, 0}, {100, 100}, &clicks);
  Image* blocker = ImageAt(canvas, "Blocker", {0, 0}, {1280, 720});
  blocker->color = Color::Clear();
  EXPECT_EQ(UiRaycast(kCentre), blocker->gameObject());
  EXPECT_EQ(UiTargetAt(kCentre), nullptr);
}

TEST_F(RaycastTest, TapTargetIsTheButtonAboveTheWidgetHit) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* button = ButtonAt(canvas, "Play", {0, 0}, {200, 100}, nullptr);
  auto* label = GameObject::Create("Label", button->transform())->AddComponent<Text>();
  label->text = "Play";
  EXPECT_EQ(UiRaycast(kCentre), label->gameObject());
  EXPECT_EQ(UiTargetAt(kCentre), button->gameObject());
  // The label has no RectTransform of its own; it is where the button is.
  ASSERT_TRUE(UiScreenRectOf(*label->gameObject()));
  EXPECT_EQ(*UiScreenRectOf(*label->gameObject()), (Rect{540, 310, 200, 100}));
  EXPECT_FALSE(UiScreenRectOf(*GameObject::Create("Loose")));
  // A plain picture reacts to nothing.
  ImageAt(canvas, "Picture", {300, 0}, {100, 100});
  EXPECT_EQ(UiTargetAt(kCentre + Vec2(300, 0)), nullptr);
  // A button that is not interactable takes the tap and does nothing with it.
  button->interactable = false;
  EXPECT_EQ(UiRaycast(kCentre), label->gameObject());
  EXPECT_EQ(UiTargetAt(kCentre), nullptr);
  button->interactable = true;
  canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_EQ(UiTargetAt(kCentre), nullptr);
}

TEST_F(RaycastTest, PointsOnTheEdgeBetweenNeighboursHitOne) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* left = ImageAt(canvas, "Left", {-50, 0}, {100, 100});
  Image* right = ImageAt(canvas, "Right", {50, 0}, {100, 100});
  EXPECT_EQ(UiRaycast({640, 360}), right->gameObject());
  EXPECT_EQ(UiRaycast({639.9f, 360}), left->gameObject());
  EXPECT_EQ(UiRaycast({740, 360}), nullptr);
}

}  // namespace
}  // namespace ui_test
