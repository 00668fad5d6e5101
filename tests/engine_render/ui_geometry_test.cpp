/*
 * Builds the triangles and draw commands for the user interface and compares them with positions
 * worked out by hand. The first tests fill a UiGeometry directly, to pin down batching and
 * clipping. The UiDrawTest ones create widgets under a canvas, let BuildUiGeometry walk them with
 * the textures and font of FakeResources, and read the result back through QuadAt. Screen y grows
 * upwards while v grows downwards from the picture's top row, so the top-left corner has the
 * largest y and the smallest v.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/ui_draw.h"
#include "engine/render/ui_geometry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine_render/fixed_width_font.h"

using namespace engine;

namespace {

// The corners of the quad starting at vertex `first`, and the uv found at each.
struct Quad {
  Vec2 lo{1e9f}, hi{-1e9f};
  Vec2 uvAtTopLeft, uvAtBottomRight;
};

Quad QuadAt(const UiGeometry& g, std::size_t first) {
  Quad q;
  // Two passes are needed, since the corners are known only once all six vertices have been seen.
  // Looking corners up by position keeps the tests independent of the vertex order within the
  // quad. Exact comparison works because min and max return one of their inputs unchanged.
  for (std::size_t i = first; i < first + 6; ++i) {
    q.lo = glm::min(q.lo, g.vertices()[i].position);
    q.hi = glm::max(q.hi, g.vertices()[i].position);
  }
  for (std::size_t i = first; i < first + 6; ++i) {
    const UiVertex& v = g.vertices()[i];
    if (v.position == Vec2(q.lo.x, q.hi.y)) q.uvAtTopLeft = v.uv;
    if (v.position == Vec2(q.hi.x, q.lo.y)) q.uvAtBottomRight = v.uv;
  }
  return q;
}

TEST(UiGeometry, QuadsShareACommandWhileTheTextureStaysTheSame) {
  UiGeometry g;
  const ScreenBox box{{10, 20}, {110, 70}};
  g.AddImage(box, Vec4(1), 5);
  g.AddImage(box, Vec4(1), 5);
  g.AddImage(box, Vec4(1, 1, 1, 0), 5);       // invisible: nothing added
  g.AddImage({{0, 0}, {0, 10}}, Vec4(1), 5);  // no width: nothing added
  g.AddImage(box, Vec4(1), 6);
  g.AddImage(box, Vec4(1), 5);
  // Only neighbours are merged: the two skipped quads do not split the first run, but the last
  // quad cannot join it across texture 6 without changing the drawing order. The runs hold 12, 6
  // and 6 vertices, so the third starts at 18.
  ASSERT_EQ(g.commands().size(), 3u);
  EXPECT_EQ(g.commands()[0].vertexCount, 12u);
  EXPECT_EQ(g.commands()[1].texture, 6u);
  EXPECT_EQ(g.commands()[2].firstVertex, 18u);
  EXPECT_EQ(g.vertices().size(), 24u);

  const Quad q = QuadAt(g, 0);
  EXPECT_EQ(q.lo, Vec2(10, 20));
  EXPECT_EQ(q.hi, Vec2(110, 70));
  EXPECT_EQ(q.uvAtTopLeft, Vec2(0, 0));  // the picture's top row at the top edge
  EXPECT_EQ(q.uvAtBottomRight, Vec2(1, 1));
}

TEST(UiGeometry, ClippingCutsTheQuadAndItsPictureAlike) {
  UiGeometry g;
  // The right half and the lower quarter of a 100 × 100 quad stick out of the clip.
  g.AddImage({{0, 0}, {100, 100}}, Vec4(1), 1, ScreenBox{{-50, 25}, {50, 200}});
  ASSERT_EQ(g.vertices().size(), 6u);
  const Quad q = QuadAt(g, 0);
  // The clip reaches beyond the quad on the left and at the top, and those edges stay where they
  // were; clipping never enlarges. The bottom edge moves up by 25 of 100, so v there drops from 1
  // to 0.75, and u at the right edge becomes 50 / 100.
  EXPECT_EQ(q.lo, Vec2(0, 25));
  EXPECT_EQ(q.hi, Vec2(50, 100));
  EXPECT_EQ(q.uvAtTopLeft, Vec2(0, 0));
  EXPECT_EQ(q.uvAtBottomRight, Vec2(0.5f, 0.75f));

  ScreenBox rect{{0, 0}, {10, 10}}, uv{{0, 0}, {1, 1}};
  EXPECT_FALSE(ClipQuad({{20, 20}, {30, 30}}, &rect, &uv));
  EXPECT_FALSE(ClipQuad({{10, 0}, {30, 30}}, &rect, &uv));  // touching edges only
}

class FakeResources : public UiResources {
 public:
  // The two numbers let a test tell from a command whether a widget had a picture, without loading
  // one.
  std::uint32_t Texture(const Sprite& sprite) override { return sprite.IsEmpty() ? 1 : 2; }
  // The requested name is ignored. The pointer leads into this object, which therefore has to
  // outlive its use.
  GlyphSource* Font(std::string_view) override { return &font; }
  FixedWidthFont font;
};

struct UiDrawTest : ::testing::Test {
  // Members are constructed before this body runs, so the engine exists by the time the first
  // object is created.
  UiDrawTest() {
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<Canvas>();
    canvas = &c->transform();
  }

  // A widget of `size` whose lower-left corner is at `corner` on the 1280 × 720 screen.
  template <class T>
  T* Widget(const char* name, Vec2 corner, Vec2 size, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<RectTransform>();
    // With both anchors and the pivot at the lower-left corner, the anchored position is simply
    // the offset from the parent's lower-left corner and sizeDelta is the full size. A widget
    // inside another therefore takes its corner relative to that parent, not to the screen.
    rt->anchorMin = rt->anchorMax = Vec2(0.0f);
    rt->pivot = Vec2(0.0f);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(corner);
    return o->AddComponent<T>();
  }

  UiGeometry Build() {
    // Each call starts from an empty geometry, so a test can change a widget and build again
    // without leftovers.
    UiGeometry g;
    BuildUiGeometry(resources, &g);
    return g;
  }

  Engine engine;
  Transform* canvas = nullptr;
  FakeResources resources;
};

TEST_F(UiDrawTest, WidgetsDrawInHierarchyOrderWithTheirColourAndPicture) {
  auto* back = Widget<Image>("Back", {100, 100}, {200, 100});
  back->color = Color{1, 0, 0, 1};
  auto* front = Widget<Image>("Front", {150, 120}, {40, 40});
  front->sprite = Sprite::Named("checker");
  front->color = Color{0, 1, 0, 0.5f};
  const UiGeometry g = Build();
  ASSERT_EQ(g.vertices().size(), 12u);
  ASSERT_EQ(g.commands().size(), 2u);
  EXPECT_EQ(g.commands()[0].texture, 1u);  // plain colour
  EXPECT_EQ(g.commands()[1].texture, 2u);  // the picture
  // Siblings draw in the order they were created here, so Back fills vertices 0 to 5 and Front,
  // which must cover it, 6 to 11.
  const Quad b = QuadAt(g, 0), f = QuadAt(g, 6);
  EXPECT_EQ(b.lo, Vec2(100, 100));
  EXPECT_EQ(b.hi, Vec2(300, 200));
  EXPECT_EQ(f.lo, Vec2(150, 120));
  EXPECT_EQ(g.vertices()[0].color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(g.vertices()[6].color, Vec4(0, 1, 0, 0.5f));
}

TEST_F(UiDrawTest, FillAmountCutsTheImageAndItsPictureFromTheChosenEdge) {
  struct Case {
    Image::FillMethod method;
    int origin;
    Vec2 lo, hi;                    // on screen
    Vec2 uvTopLeft, uvBottomRight;  // in the picture, v = 0 its top row
  };
  // A 200 × 100 image at (100, 100), a quarter filled.
  const Case cases[] = {
      {Image::FillMethod::Horizontal,
       Image::kFillFromStart,
       {100, 100},
       {150, 200},
       {0, 0},
       {0.25f, 1}},
      {Image::FillMethod::Horizontal,
       Image::kFillFromEnd,
       {250, 100},
       {300, 200},
       {0.75f, 0},
       {1, 1}},
      // From the bottom: the picture's bottom rows.
      {Image::FillMethod::Vertical,
       Image::kFillFromStart,
       {100, 100},
       {300, 125},
       {0, 0.75f},
       {1, 1}},
      {Image::FillMethod::Vertical,
       Image::kFillFromEnd,
       {100, 175},
       {300, 200},
       {0, 0},
       {1, 0.25f}},
  };
  auto* bar = Widget<Image>("Bar", {100, 100}, {200, 100});
  bar->sprite = Sprite::Named("bar");
  for (const Case& k : cases) {
    bar->fillMethod = k.method;
    bar->fillOrigin = k.origin;
    // A quarter of the 200 px width is 50 px and of the 100 px height 25 px. Filling from the
    // right keeps x from 250 to 300 and u from 0.75 to 1: the picture is cut, not squeezed into
    // the smaller quad.
    bar->SetFillAmount(0.25f);
    const UiGeometry g = Build();
    ASSERT_EQ(g.vertices().size(), 6u);
    const Quad q = QuadAt(g, 0);
    EXPECT_EQ(q.lo, k.lo);
    EXPECT_EQ(q.hi, k.hi);
    EXPECT_NEAR(q.uvAtTopLeft.x, k.uvTopLeft.x, 1e-6f);
    EXPECT_NEAR(q.uvAtTopLeft.y, k.uvTopLeft.y, 1e-6f);
    EXPECT_NEAR(q.uvAtBottomRight.x, k.uvBottomRight.x, 1e-6f);
    EXPECT_NEAR(q.uvAtBottomRight.y, k.uvBottomRight.y, 1e-6f);
  }
  // An empty bar adds no quad at all, rather than one without area.
  bar->SetFillAmount(0.0f);
  EXPECT_TRUE(Build().vertices().empty());
}

TEST_F(UiDrawTest, MasksClipTheirChildrenAndTextIsSetInItsRectangle) {
  auto* viewport = Widget<Image>("Viewport", {100, 100}, {100, 100});
  viewport->gameObject()->AddComponent<RectMask2D>();
  Widget<Image>("Row", {50, 50}, {100, 20}, viewport->transform());  // half outside to the right
  auto* label = Widget<Text>("Label", {400, 300}, {200, 100});
  label->text = "hi";
  label->alignment = TextAnchor::LowerRight;
  const UiGeometry g = Build();
  // Viewport, Row and the two letters of the label give one quad each, in that order, so Row
  // starts at vertex 6 and the h at 12.
  ASSERT_EQ(g.vertices().size(), 6u * 4);
  const Quad row = QuadAt(g, 6);
  // Row lies at 100 + 50 = 150 and would reach x = 250, but the mask ends at 200. Half its width
  // remains, and so u stops at 0.5.
  EXPECT_EQ(row.lo, Vec2(150, 150));
  EXPECT_EQ(row.hi, Vec2(200, 170));
  EXPECT_NEAR(row.uvAtBottomRight.x, 0.5f, 1e-6f);
  // "hi" is 20 px wide, right-aligned in 400..600; its baseline 4 px above the bottom.
  const Quad h = QuadAt(g, 12);
  // The pen starts at 600 - 20 = 580 and the glyph sits 1 px to its right. The label is a child of
  // the canvas, so the mask does not cut it although it lies outside the viewport.
  EXPECT_EQ(h.lo, Vec2(580 + 1, 304));
  EXPECT_EQ(g.commands().back().texture, FixedWidthFont::kTexture);
}

}  // namespace
