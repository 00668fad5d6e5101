/*
 * Lays text out in a font with constant measures, so that each expected pen position can be worked
 * out by hand. DecodeUtf8 turns bytes into code points, LayoutText turns a TextBlock into glyphs
 * with pen positions, and AddText adds textured quads for them to a UiGeometry. The tests share
 * the rectangle made by Block, in which y grows upwards: the first line hangs from y = 300 and
 * later lines have smaller y.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine_render/fixed_width_font.h"

using namespace engine;

namespace {

TextBlock Block(std::string_view text, TextAlignX x = TextAlignX::Left,
                TextAlignY y = TextAlignY::Upper) {
  TextBlock b;
  b.text = text;
  b.rect = {{100, 200}, {300, 300}};  // 200 wide, 100 tall
  b.alignX = x;
  b.alignY = y;
  return b;
}

TEST(DecodeUtf8, MultibyteAndBrokenSequences) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x82"),
            std::u32string(U"a\u00E9\u20AC\U0001F682"));
  // A lead byte without its continuation, and a stray continuation byte: one U+FFFD each,
  // and the text after them is still read.
  EXPECT_EQ(DecodeUtf8("x\xC3y\x80z"), std::u32string(U"x\uFFFDy\uFFFDz"));
  // E2 announces three bytes but only two are there. Each of the two counts as broken by itself,
  // hence two replacement characters and not one for the whole sequence.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
  EXPECT_EQ(DecodeUtf8(""), std::u32string());
}

TEST(LayoutText, AlignmentPlacesTheBlockInTheRectangle) {
  FixedWidthFont font;
  // "abcd" is 40 px wide; a single line is 14 + 4 = 18 px tall.
  struct Case {
    TextAlignX x;
    TextAlignY y;
    float penX, baseline;
  };
  // Centred, the pen starts at 100 + (200 - 40) / 2 = 180; right-aligned, at 300 - 40 = 260.
  // Middle leaves (100 - 18) / 2 = 41 px above the line before the 14 px down to the baseline.
  // Lower keeps the 4 px under the baseline inside the rectangle.
  const Case cases[] = {
      {TextAlignX::Left, TextAlignY::Upper, 100, 300 - 14},
      {TextAlignX::Center, TextAlignY::Middle, 180, 300 - 41 - 14},
      {TextAlignX::Right, TextAlignY::Lower, 260, 200 + 4},
  };
  for (const Case& k : cases) {
    const auto glyphs = LayoutText(Block("abcd", k.x, k.y), font);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(glyphs[0].pen.x, k.penX);
    EXPECT_FLOAT_EQ(glyphs[0].pen.y, k.baseline);
    EXPECT_FLOAT_EQ(glyphs[3].pen.x, k.penX + 30);
  }
}

TEST(LayoutText, WrapsAtSpacesAndBreaksAtNewlines) {
  FixedWidthFont font;
  // 200 px hold 20 characters: "aaaa bbbb cccc dddd" (19) fits, " eeee" does not.
  auto glyphs = LayoutText(Block("aaaa bbbb cccc dddd eeee\nff"), font);
  ASSERT_EQ(glyphs.size(), 22u);  // spaces have no picture
  // Index 16 is the first e, after four words of four letters. Lines are 20 px apart, 2 more than
  // the height of a single line.
  EXPECT_EQ(glyphs[16].character, U'e');
  EXPECT_FLOAT_EQ(glyphs[16].pen.x, 100);
  EXPECT_FLOAT_EQ(glyphs[16].pen.y, glyphs[0].pen.y - 20);
  EXPECT_EQ(glyphs[20].character, U'f');
  EXPECT_FLOAT_EQ(glyphs[20].pen.y, glyphs[0].pen.y - 40);

  // A word longer than the line stays whole on a line of its own.
  glyphs = LayoutText(Block("ab cccccccccccccccccccccccc d"), font);
  // Glyph 2 is the first c, because the space yields no glyph.
  EXPECT_FLOAT_EQ(glyphs[2].pen.x, 100);
  EXPECT_FLOAT_EQ(glyphs[2].pen.y, glyphs[0].pen.y - 20);
  EXPECT_FLOAT_EQ(glyphs.back().pen.y, glyphs[0].pen.y - 40);

  // These 24 characters need 240 px, so without wrapping they run past the right edge on one line.
  TextBlock noWrap = Block("aaaa bbbb cccc dddd eeee");
  noWrap.wrap = false;
  glyphs = LayoutText(noWrap, font);
  EXPECT_FLOAT_EQ(glyphs.back().pen.y, glyphs[0].pen.y);
}

TEST(LayoutText, CentredLinesEachCentreOnTheirOwnWidth) {
  FixedWidthFont font;
  const auto glyphs = LayoutText(Block("aaaa\nbb", TextAlignX::Center), font);
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(glyphs[0].pen.x, 180);  // (200 - 40) / 2
  EXPECT_FLOAT_EQ(glyphs[4].pen.x, 190);  // (200 - 20) / 2
}

TEST(LayoutText, MissingGlyphsTakeNoRoom) {
  FixedWidthFont font;
  const auto glyphs = LayoutText(Block("a#b"), font);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(glyphs[1].pen.x, glyphs[0].pen.x + FixedWidthFont::kAdvance);
}

TEST(AddText, GlyphQuadsSitOnTheBaselineWithTheFontsTexture) {
  FixedWidthFont font;
  UiGeometry geometry;
  TextBlock b = Block("ab");
  b.color = Vec4(1, 0, 0, 1);
  AddText(b, font, &geometry);
  ASSERT_EQ(geometry.commands().size(), 1u);
  EXPECT_EQ(geometry.commands()[0].texture, FixedWidthFont::kTexture);
  // Two glyphs of two triangles each, with no shared vertices.
  ASSERT_EQ(geometry.vertices().size(), 12u);
  // The first glyph: bearing (1, 12) from the pen (100, 286), 8 × 12.
  Vec2 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 6; ++i) {
    lo = glm::min(lo, geometry.vertices()[i].position);
    hi = glm::max(hi, geometry.vertices()[i].position);
    EXPECT_EQ(geometry.vertices()[i].color, Vec4(1, 0, 0, 1));
  }
  // Left is 100 + 1, top is 286 + 12 = 298, and the 12 px height brings the bottom back to the
  // baseline at 286.
  EXPECT_EQ(lo, Vec2(101, 286));
  EXPECT_EQ(hi, Vec2(109, 298));

  UiGeometry none;
  b.color.a = 0.0f;
  AddText(b, font, &none);
  EXPECT_TRUE(none.vertices().empty());
}

}  // namespace
