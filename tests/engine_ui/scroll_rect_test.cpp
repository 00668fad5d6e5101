// Scroll views: normalised positions and the content's local position.
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// A 1000 x 200 view over a 3000 x 400 content whose left and bottom edges start at the view's.
struct ScrollRectTest : UiFixture {
  ScrollRectTest() {
    Canvas* canvas = MakeCanvas("Canvas");
    view = Widget(canvas, "View", {0, 0}, {1000, 200});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = Widget(view, "Content", {0, 0}, {3000, 400}, Vec2(0.0f), Vec2(0.0f));
    scroll->content = content;
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionsMapToTheContentOffset) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  // 2000 units of the content are hidden horizontally, 200 vertically.
  struct Case {
    float normalised;
    float x, y;
  };
  const Case cases[] = {{0.0f, 0, 0}, {0.25f, -500, -50}, {0.5f, -1000, -100}, {1.0f, -2000, -200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.normalised);
    scroll->SetNormalizedPosition(Vec2(c.normalised));
    EXPECT_NEAR(content->anchoredPosition().x, c.x, 1e-2f);
    EXPECT_NEAR(content->anchoredPosition().y, c.y, 1e-2f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalised, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalised, 1e-5f);
  }
  // Moving the content's transform directly reads back as a position.
  content->transform()->SetLocalPosition({-1050, 0, 0});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.525f, 1e-5f);
}

TEST_F(ScrollRectTest, PositionsDoNotDependOnTheScreen) {
  Screen::SetSize(2560, 1440);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().x, -1000.0f, 1e-2f);
  Screen::SetSize(800, 480);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, MovementTypeDecidesWhetherPositionsLeaveTheRange) {
  scroll->SetHorizontalNormalizedPosition(-0.3f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  scroll->SetHorizontalNormalizedPosition(1.4f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  scroll->SetHorizontalNormalizedPosition(-0.5f);
  EXPECT_NEAR(content->anchoredPosition().x, 1000.0f, 1e-2f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, AxesThatDoNotScrollIgnoreWrites) {
  scroll->vertical = false;
  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  // Content no larger than the view: nothing to scroll.
  content->sizeDelta = {800, 400};
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  content->SetAnchoredPosition({-10, 0});
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewIsRefused) {
  auto* stray = GameObject::Create("Stray")->AddComponent<RectTransform>();
  scroll->content = stray;
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_EQ(stray->anchoredPosition(), Vec2(0.0f));
  EXPECT_TRUE(Logged(LogLevel::Warning, "ScrollRect on Canvas/View: the content"));
  scroll->content = nullptr;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, SeparateViewportAndScaledContentParent) {
  // The view stands in a separate viewport; the list is inside a half-scale holder.
  RectTransform* port = Widget(view, "Viewport", {0, 0}, {0, 0});
  port->SetStretch(Vec2(0.0f), Vec2(1.0f));
  RectTransform* holder = Widget(port, "Holder", {0, 0}, {0, 0});
  holder->SetStretch(Vec2(0.0f), Vec2(1.0f));
  holder->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
  RectTransform* list = Widget(holder, "List", {0, 0}, {6000, 400}, Vec2(0.0f), Vec2(0.0f));
  scroll->viewport = port;
  scroll->content = list;
  // On screen the list is 3000 wide, half of its units; positions work in screen terms and
  // the local moves are twice the screen's.
  scroll->SetHorizontalNormalizedPosition(0.0f);
  EXPECT_NEAR(list->ScreenRect().xMin(), port->ScreenRect().xMin(), 1e-2f);
  const float x0 = list->anchoredPosition().x;
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_NEAR(list->ScreenRect().xMax(), port->ScreenRect().xMax(), 1e-2f);
  EXPECT_NEAR(x0 - list->anchoredPosition().x, 4000.0f, 1e-2f);
}

}  // namespace
}  // namespace ui_test
