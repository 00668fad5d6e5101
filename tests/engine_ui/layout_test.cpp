// Layout: anchors, pivots, sizes and scales turned into screen rectangles on different screens.
#include <cmath>

#include "ui_fixture.h"

namespace ui_test {
namespace {

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

using LayoutTest = UiFixture;

// The same four widgets on screens of other sizes and shapes, with the canvas following the
// width, the height or both.
TEST_F(LayoutTest, AnchoredWidgetsFollowTheScreen) {
  struct Case {
    int width, height;
    float match;
    Rect centred, corner, stretched, topRight;
  };
  // clang-format off
  const Case cases[] = {
      // The reference screen: one unit is one pixel.
      {1280, 720, 0.5f, {540, 310, 200, 100}, {10, 20, 100, 50},
                        {10, 20, 1240, 660}, {1225, 665, 50, 50}},
      // Twice the reference: everything doubles.
      {2560, 1440, 0.5f, {1080, 620, 400, 200}, {20, 40, 200, 100},
                        {20, 40, 2480, 1320}, {2450, 1330, 100, 100}},
      // Wider, following the width: scale 1.5, the canvas is 1280 x 480 units.
      {1920, 720, 0.0f, {810, 285, 300, 150}, {15, 30, 150, 75},
                        {15, 30, 1860, 630}, {1837.5f, 637.5f, 75, 75}},
      // Wider, following the height: scale 1, the canvas is 1920 x 720 units.
      {1920, 720, 1.0f, {860, 310, 200, 100}, {10, 20, 100, 50},
                        {10, 20, 1880, 660}, {1865, 665, 50, 50}},
  };
  // clang-format on
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* centred = Widget(canvas, "Centred", {0, 0}, {200, 100});
  RectTransform* corner = Widget(canvas, "Corner", {10, 20}, {100, 50}, Vec2(0.0f), Vec2(0.0f));
  RectTransform* stretched = Widget(canvas, "Stretched", {0, 0}, {0, 0});
  stretched->SetStretch(Vec2(0.0f), Vec2(1.0f), {10, 20}, {30, 40});
  RectTransform* topRight = Widget(canvas, "TopRight", {-5, -5}, {50, 50}, Vec2(1.0f), Vec2(1.0f));

  for (const Case& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                             std::to_string(c.match);
    Screen::SetSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    ExpectRect(centred->ScreenRect(), c.centred, what + " centred");
    ExpectRect(corner->ScreenRect(), c.corner, what + " corner");
    ExpectRect(stretched->ScreenRect(), c.stretched, what + " stretched");
    ExpectRect(topRight->ScreenRect(), c.topRight, what + " top right");
  }
}

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeightOnALogScale) {
  Canvas* canvas = MakeCanvas("Canvas");
  // Twice as wide and as high: 2 whatever the match.
  EXPECT_FLOAT_EQ(canvas->ScaleFor({2560, 1440}), 2.0f);
  // Twice as wide only, halfway between width and height: the geometric mean of 2 and 1.
  EXPECT_NEAR(canvas->ScaleFor({2560, 720}), std::sqrt(2.0f), 1e-5f);
  // Twice as wide, half as high: the two cancel.
  EXPECT_NEAR(canvas->ScaleFor({2560, 360}), 1.0f, 1e-5f);
  canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 3.0f;
  EXPECT_FLOAT_EQ(canvas->ScaleFor({2560, 360}), 3.0f);
  // Nonsense settings fall back to 1 with one warning.
  canvas->scaleFactor = 0.0f;
  EXPECT_FLOAT_EQ(canvas->ScaleFor({800, 600}), 1.0f);
  EXPECT_TRUE(Logged(LogLevel::Warning, "Canvas on Canvas"));
}

TEST_F(LayoutTest, LocalPositionAndScaleOfTheTransformPlaceTheWidget) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = Widget(canvas, "Panel", {0, 0}, {400, 200});
  RectTransform* child =
      Widget(panel, "Child", {0, 0}, {100, 100}, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
  ExpectRect(panel->ScreenRect(), {440, 260, 400, 200}, "panel");
  ExpectRect(child->ScreenRect(), {440, 360, 100, 100}, "child at the panel's upper-left corner");

  // A local move of the transform (what a tween does) is the anchored position.
  panel->transform()->SetLocalPosition({100, -50, 7});
  EXPECT_EQ(panel->anchoredPosition(), Vec2(100, -50));
  ExpectRect(panel->ScreenRect(), {540, 210, 400, 200}, "moved panel");
  ExpectRect(child->ScreenRect(), {540, 310, 100, 100}, "child moves with it");

  // Scaling about the pivot shrinks the panel and everything in it towards its centre.
  panel->transform()->SetLocalPosition({0, 0, 0});
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
  ExpectRect(panel->ScreenRect(), {540, 310, 200, 100}, "half-size panel");
  ExpectRect(child->ScreenRect(), {540, 360, 50, 50}, "child shrinks about the panel's centre");

  // A widget with its pivot in a corner grows away from that corner.
  RectTransform* corner = Widget(canvas, "Corner", {0, 0}, {100, 100}, Vec2(0.0f), Vec2(0.0f));
  corner->transform()->SetLocalScale({2.0f, 3.0f, 1.0f});
  ExpectRect(corner->ScreenRect(), {0, 0, 200, 300}, "scaled from its corner");

  // Scaled to nothing, a widget and its children have no size.
  panel->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(panel->ScreenRect().empty());
  EXPECT_TRUE(child->ScreenRect().empty());
  EXPECT_EQ(panel->ScreenCentre(), Vec2(640, 360));
}

TEST_F(LayoutTest, ObjectWithoutRectTransformFillsItsParent) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = Widget(canvas, "Panel", {0, 0}, {400, 200});
  auto* group = GameObject::Create("Group", panel->transform());
  group->transform().SetLocalPosition({10, 0, 0});
  auto* inner = GameObject::Create("Inner", &group->transform())->AddComponent<Image>();
  ExpectRect(inner->ScreenRect(), {450, 260, 400, 200}, "fills the panel, shifted by the group");
}

TEST_F(LayoutTest, ObjectsOutsideACanvasHaveNoScreenRectangle) {
  auto* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
  EXPECT_EQ(loose->canvas(), nullptr);
  EXPECT_TRUE(loose->ScreenRect().empty());
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* w = Widget(canvas, "W", {0, 0}, {10, 10});
  EXPECT_EQ(w->canvas(), canvas);
  EXPECT_EQ(w->rect(), (Rect{-5, -5, 10, 10}));
}

}  // namespace
}  // namespace ui_test
