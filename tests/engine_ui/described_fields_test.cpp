// The fields the automation driver and the inspector read and write by name.
#include <nlohmann/json.hpp>

#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using DescribedFieldsTest = UiFixture;

// Writes `value` to `field` of `b` through its description; returns the error, empty if none.
std::string Set(Behaviour* b, const char* field, const Value& value) {
  const FieldInfo* f = b->GetType().FindField(field);
  if (!f) return "no field";
  std::string error;
  return f->set(b, value, &error) ? "" : error;
}

// A missing field comes back as a text value, so a misspelt name fails the comparison in the test
// instead of following a null pointer.
Value Get(Behaviour* b, const char* field) {
  const FieldInfo* f = b->GetType().FindField(field);
  return f ? f->get(b) : Value("no field");
}

// Goes through the same description for each widget: write by name, then check the member itself,
// the value read back, or the error text.
TEST_F(DescribedFieldsTest, WidgetsReadAndWriteByName) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* label = Widget(canvas, "Label", {0, 0}, {100, 20})->gameObject()->AddComponent<Text>();
  Image* bar = ImageAt(canvas, "Bar", {0, 0}, {100, 20});
  Button* button = ButtonAt(canvas, "Button", {0, 0}, {100, 20}, nullptr);
  RectTransform* view = Widget(canvas, "View", {0, 0}, {100, 100});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = Widget(view, "Content", {0, 0}, {300, 100}, {0, 0.5f}, {0, 0.5f});

  EXPECT_EQ(Set(label, "text", "Level 7"), "");
  EXPECT_EQ(label->text, "Level 7");
  EXPECT_EQ(Get(label, "text"), "Level 7");

  EXPECT_EQ(Set(bar, "fillAmount", 0.4), "");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
  // An amount above 1 is accepted without an error and clamped, so 3 reads back as 1.
  EXPECT_EQ(Set(bar, "fillAmount", 3), "");
  EXPECT_EQ(Get(bar, "fillAmount"), 1.0f);
  EXPECT_EQ(Set(bar, "color", Value::array({1, 0, 0})), "");
  EXPECT_EQ(bar->color, (Color{1, 0, 0, 1}));
  // A refused write leaves the colour alone: the red set before is still there when the colour is
  // read below, with just its alpha changed to 0.25.
  EXPECT_EQ(Set(bar, "color", Value::array({1, 0})), "expected [r, g, b] or [r, g, b, a]");
  EXPECT_EQ(Set(bar, "alpha", 0.25), "");
  EXPECT_EQ(Get(bar, "color"), Value::array({1.0f, 0.0f, 0.0f, 0.25f}));
  EXPECT_EQ(Set(bar, "sprite", "greenImage"), "");
  EXPECT_EQ(bar->sprite.name, "greenImage");

  EXPECT_EQ(Set(button, "interactable", false), "");
  EXPECT_FALSE(button->interactable);
  // Numbers are not taken as booleans, not even 1.
  EXPECT_EQ(Set(button, "interactable", 1), "expected a boolean");

  EXPECT_EQ(Set(scroll, "horizontalNormalizedPosition", 0.5), "");
  // The content is 300 wide in a view of 100, which leaves 200 to scroll; half of that moves it to
  // -100.
  EXPECT_NEAR(scroll->content->anchoredPosition().x, -100.0f, 1e-3f);
  EXPECT_NEAR(Get(scroll, "horizontalNormalizedPosition").get<float>(), 0.5f, 1e-5f);
  EXPECT_NEAR(Get(scroll, "verticalNormalizedPosition").get<float>(), 0.0f, 1e-5f);
}

// Two results are kept apart: CallOp returns whether the operation could be run, and `result`
// holds what Click returned. A button that is not interactable is therefore a successful call with
// the result false.
TEST_F(DescribedFieldsTest, ButtonClickByNameRunsLikeATap) {
  Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button* button = ButtonAt(canvas, "Button", {0, 0}, {100, 20}, &clicks);
  Value result;
  std::string error;
  ASSERT_TRUE(CallOp(button, "Click", {}, &result, &error)) << error;
  EXPECT_EQ(result, true);
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  ASSERT_TRUE(CallOp(button, "Click", {}, &result, &error)) << error;
  EXPECT_EQ(result, false);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_test
