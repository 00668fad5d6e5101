// What the renderer is handed: the widgets in draw order with their final rectangles, colours,
// pictures and texts.
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using DrawListTest = UiFixture;

// Copies the items out of the walk so that a test can index them. Their order is the draw order,
// back to front.
std::vector<UiDrawItem> Collect() {
  std::vector<UiDrawItem> items;
  VisitUi([&](const UiDrawItem& item) { items.push_back(item); });
  return items;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  VisitUi([&](const UiDrawItem& item) { names.push_back(item.object->name()); });
  return names;
}

// The canvas with the higher sort order is created first, so creation order alone would put the
// popup at the back.
TEST_F(DrawListTest, DrawnBackToFrontInTheOrderTapsSee) {
  Canvas* top = MakeCanvas("Top", 1);
  ImageAt(top, "Popup", {0, 0}, {100, 100});
  Canvas* base = MakeCanvas("Base", 0);
  Image* panel = ImageAt(base, "Panel", {0, 0}, {600, 400});
  ImageAt(panel, "Icon", {0, 0}, {100, 100});
  auto* caption = GameObject::Create("Caption", panel->transform())->AddComponent<Text>();
  caption->text = "Level 7";
  ImageAt(base, "Hidden", {0, 0}, {50, 50})->gameObject()->SetActive(false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "Icon", "Caption", "Popup"}));
  // The last item drawn over a point is what a tap there hits.
  EXPECT_EQ(UiRaycast({640, 360})->name(), "Popup");
  // The popup and the icon are 100 wide and cover x 590 to 690. At x 740 neither is in the way,
  // and the caption, drawn after the panel, takes the hit.
  EXPECT_EQ(UiRaycast({640 + 100, 360})->name(), "Caption");
  top->SetEnabled(false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "Icon", "Caption"}));
}

TEST_F(DrawListTest, CanvasesDrawInSceneOrderAndACanvasInsideAnotherIsPartOfIt) {
  Canvas* first = MakeCanvas("First");
  Image* panel = ImageAt(first, "Panel", {0, 0}, {600, 400});
  // A canvas below the first one's object: its widgets draw where the walk meets them, once,
  // even with a higher sort order of its own.
  auto* inner = panel->gameObject()->AddComponent<Canvas>();
  inner->sortOrder = 9;
  ImageAt(panel, "InnerIcon", {0, 0}, {100, 100});
  Canvas* second = MakeCanvas("Second");
  ImageAt(second, "Badge", {0, 0}, {50, 50});
  // Created after the second canvas but still drawn before its badge, because a canvas is walked
  // as a whole.
  ImageAt(first, "Footer", {0, -300}, {600, 50});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "InnerIcon", "Footer", "Badge"}));

  // Switching the outer canvas off puts away all of its UI, the inner canvas with it.
  first->SetEnabled(false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Badge"}));
  first->SetEnabled(true);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "InnerIcon", "Footer"}));
}

// A partly filled image crops its rectangle and its texture coordinates together, so the picture
// is cut off rather than squeezed.
TEST_F(DrawListTest, FilledImagesDrawTheirFilledPart) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* bar = ImageAt(canvas, "Bar", {0, 0}, {400, 40});  // x 440..840, y 340..380
  bar->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  struct Case {
    Image::FillMethod method;
    int origin;
    Rect drawn, uv;
  };
  // A quarter of the 400 by 40 bar is 100 wide or 10 high. Filled from the end, it starts at 840 -
  // 100 = 740 or 380 - 10 = 370, and the texture part starts at 0.75 instead of 0.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::kFillFromStart, {440, 340, 100, 40}, {0, 0, 0.25f, 1}},
      {Image::FillMethod::Horizontal,
       Image::kFillFromEnd,
       {740, 340, 100, 40},
       {0.75f, 0, 0.25f, 1}},
      {Image::FillMethod::Vertical, Image::kFillFromStart, {440, 340, 400, 10}, {0, 0, 1, 0.25f}},
      {Image::FillMethod::Vertical, Image::kFillFromEnd, {440, 370, 400, 10}, {0, 0.75f, 1, 0.25f}},
  };
  bar->SetFillAmount(0.25f);
  for (const Case& c : cases) {
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    const auto items = Collect();
    ASSERT_EQ(items.size(), 1u);
    // The widget's full rectangle is reported unchanged beside the cropped one.
    EXPECT_EQ(items[0].rect, (Rect{440, 340, 400, 40}));
    EXPECT_EQ(items[0].drawRect, c.drawn);
    EXPECT_EQ(items[0].uv, c.uv);
  }
  // Empty, it draws nothing, and a simple image ignores the amount.
  bar->SetFillAmount(0.0f);
  EXPECT_TRUE(Collect().empty());
  EXPECT_EQ(UiRaycast({450, 350}), bar->gameObject());  // still takes taps over its whole size
  bar->type = Image::Type::Simple;
  EXPECT_EQ(Collect()[0].drawRect, (Rect{440, 340, 400, 40}));
}

// The final colour is the graphic's own colour times the button's tint for its state, with the
// alpha scaled by the group around it.
TEST_F(DrawListTest, ColoursCombineTintAndGroupAlpha) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* button = ButtonAt(canvas, "Buy", {0, 0}, {200, 100}, nullptr);
  Image* face = button->gameObject()->GetComponent<Image>();
  face->color = {1.0f, 0.5f, 0.0f, 1.0f};
  auto items = Collect();
  EXPECT_EQ(items[0].color, face->color);

  button->interactable = false;
  items = Collect();
  EXPECT_EQ(items[0].color, face->color * button->disabledColor);

  button->interactable = true;
  Input::SetPointer({640, 360}, true);
  // The press reaches the button when a frame handles the input, so the tint cannot be seen before
  // this.
  Frames(1);
  EXPECT_EQ(Collect()[0].color, face->color * button->pressedColor);
  Input::SetPointer({640, 360}, false);
  Frames(1);
  EXPECT_EQ(Collect()[0].color, face->color);

  // A button may tint a graphic of a child instead of its own.
  auto* label = GameObject::Create("Label", button->transform())->AddComponent<Text>();
  label->text = "Buy";
  // The tint now goes to the label, and the face must fall back to its plain colour even though
  // the button is disabled.
  button->targetGraphic = label;
  button->interactable = false;
  items = Collect();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].color, face->color);
  EXPECT_EQ(items[1].color, button->disabledColor);

  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  EXPECT_FLOAT_EQ(Collect()[0].color.a, 0.5f);
  group->alpha = 0.0f;
  // At alpha 0 the widgets are left out of the list altogether, but hit testing does not look at
  // alpha.
  EXPECT_TRUE(Collect().empty());
  EXPECT_EQ(UiRaycast({640, 360}), label->gameObject());  // invisible, still in the way
}

TEST_F(DrawListTest, TextsAndPicturesPassThrough) {
  // Twice the 1280 by 720 on which the other tests' coordinates are based, so the canvas scale is
  // 2.
  Screen::SetSize(2560, 1440);
  Canvas* canvas = MakeCanvas("Canvas");
  Image* flag = ImageAt(canvas, "Flag", {0, 0}, {100, 100});
  flag->sprite = Sprite::Named("level_locked", {64, 64});
  auto pixels = std::make_shared<SpritePixels>();
  pixels->width = 2;
  pixels->height = 1;
  // Two pixels of four bytes each.
  pixels->rgba.assign(8, 255);
  Image* ad = ImageAt(canvas, "MenuAd", {300, 0}, {100, 100});
  ad->sprite = Sprite::FromPixels("menu_ad", pixels, Vec2(0.0f));
  Image* plain = ImageAt(canvas, "Plain", {-300, 0}, {100, 100});
  auto* title = Widget(canvas, "Title", {0, 200}, {400, 60})->gameObject()->AddComponent<Text>();
  title->text = "Level 7";
  title->fontSize = 30;
  title->alignment = TextAnchor::MiddleCenter;
  GameObject::Create("Empty", canvas->transform())->AddComponent<Text>();

  const auto items = Collect();
  // Five widgets, four items: a text with nothing in it is not drawn, while an image without a
  // sprite is.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].sprite->name, "level_locked");
  EXPECT_EQ(items[0].sprite->size, Vec2(64, 64));
  // Comparing the pointers shows that the pixels are shared with the sprite and not copied on the
  // way.
  EXPECT_EQ(items[1].sprite->pixels.get(), pixels.get());
  EXPECT_EQ(items[1].sprite->size, Vec2(2, 1));
  EXPECT_TRUE(items[2].sprite->IsEmpty());
  EXPECT_EQ(items[2].object, plain->gameObject());
  EXPECT_EQ(items[3].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[3].text, "Level 7");
  EXPECT_FLOAT_EQ(items[3].fontPixels, 60.0f);  // the canvas doubles everything here
  EXPECT_EQ(items[3].alignment, TextAnchor::MiddleCenter);
  // Before scaling, the title spans x 440 to 840 and y 530 to 590, as its centre is 200 above the
  // middle of the screen. Doubled, that gives 880, 1060, 800 and 120.
  EXPECT_EQ(items[3].rect, (Rect{880, 1060, 800, 120}));
}

// A child that lies fully outside the mask is dropped from the list; one that crosses the edge is
// kept with the mask's rectangle as its clip. The outside image starts at x 1090, well past the
// view's end at 840.
TEST_F(DrawListTest, MasksClipWhatIsDrawnAndSkipWhatIsOutside) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* view = Widget(canvas, "View", {0, 0}, {400, 100});  // x 440..840
  view->gameObject()->AddComponent<RectMask2D>();
  ImageAt(view, "Inside", {0, 0}, {100, 100});
  ImageAt(view, "Across", {200, 0}, {100, 100});  // x 790..890
  ImageAt(view, "Outside", {500, 0}, {100, 100});
  const auto items = Collect();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].object->name(), "Inside");
  EXPECT_EQ(items[1].object->name(), "Across");
  EXPECT_TRUE(items[1].clipped);
  EXPECT_EQ(items[1].clip, (Rect{440, 310, 400, 100}));
  // Both points are on the image, which reaches from 790 to 890. Only the first is also inside the
  // view, which ends at 840.
  EXPECT_EQ(UiRaycast({800, 360})->name(), "Across");
  EXPECT_EQ(UiRaycast({870, 360}), nullptr);  // the part outside the view takes no taps
}

}  // namespace
}  // namespace ui_test
