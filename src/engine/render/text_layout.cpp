/*
 * Turns a label's UTF-8 text into textured quads. AddText calls LayoutText, which decodes the
 * bytes, breaks the characters into measured lines and walks each line setting a pen for every
 * glyph with a picture; AddText then hangs the picture on its pen. Measuring and placing must
 * count the same advances, or centred and right-aligned lines would be off.
 */
#include "engine/render/text_layout.h"

#include <cmath>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xe0) == 0xc0) {
      extra = 1;
      cp = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      extra = 2;
      cp = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= text.size()) {
        ok = false;
        break;
      }
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3f);
    }
    // Only the lead byte is given up, so a good character right after a cut-off sequence is still
    // read. Stray continuation bytes get a mark each: E2 82 at the end of the text gives two
    // U+FFFD.
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;  // resynchronise on the next byte
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

namespace {

struct Line {
  std::size_t begin, end;  // into the decoded text, end exclusive, without the break
  float width;
};

float Advance(GlyphSource& glyphs, char32_t c, int size) {
  GlyphMetrics m;
  return glyphs.Glyph(c, size, &m) ? m.advance : 0.0f;
}

// Greedy word wrap: a line ends at the last space that keeps it within `maxWidth`; a single
// word longer than the line stands on a line of its own.
std::vector<Line> BreakLines(const std::u32string& text, GlyphSource& glyphs, int size,
                             float maxWidth, bool wrap) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // With <=, a text ending in a newline yields a last empty line. There is thus at least one line,
  // which LayoutText relies on when it subtracts 1 from the count.
  while (start <= text.size()) {
    std::size_t hardEnd = text.find(U'\n', start);
    if (hardEnd == std::u32string::npos) hardEnd = text.size();
    std::size_t lineStart = start;
    float width = 0.0f;
    std::size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0.0f;
    for (std::size_t i = lineStart; i < hardEnd; ++i) {
      const float a = Advance(glyphs, text[i], size);
      // A space never forces a break. With 10-pixel characters and a width of 50, "aaa bbb" breaks
      // at the second b (50 + 10 > 50.5): the line is "aaa", 30 wide, and the space is dropped.
      if (wrap && text[i] != U' ' && width + a > maxWidth + 0.5f &&
          lastSpace != std::u32string::npos) {
        lines.push_back({lineStart, lastSpace, widthAtSpace});
        lineStart = lastSpace + 1;
        width = 0.0f;
        lastSpace = std::u32string::npos;
        // The characters since that space now open the new line, so their width is counted afresh
        // before text[i] is added.
        for (std::size_t k = lineStart; k < i; ++k) {
          if (text[k] == U' ') {
            lastSpace = k;
            widthAtSpace = width;
          }
          width += Advance(glyphs, text[k], size);
        }
      }
      if (text[i] == U' ') {
        lastSpace = i;
        widthAtSpace = width;
      }
      width += a;
    }
    lines.push_back({lineStart, hardEnd, width});
    start = hardEnd + 1;
  }
  return lines;
}

}  // namespace

std::vector<PlacedGlyph> LayoutText(const TextBlock& block, GlyphSource& glyphs) {
  std::vector<PlacedGlyph> placed;
  const std::u32string text = DecodeUtf8(block.text);
  if (text.empty() || block.pixelSize <= 0) return placed;
  const float boxWidth = block.rect.max.x - block.rect.min.x;
  const float boxHeight = block.rect.max.y - block.rect.min.y;
  const std::vector<Line> lines = BreakLines(text, glyphs, block.pixelSize, boxWidth, block.wrap);
  const LineMetrics lm = glyphs.Lines(block.pixelSize);
  // With ascender 12, descender 4, line height 20 and three lines this is 56; in a box 100 high,
  // Middle lowers the top by 22 and Lower by 44. For a block taller than the box both turn
  // negative and the text rises above it.
  const float blockHeight =
      lm.ascender + lm.descender + lm.lineHeight * static_cast<float>(lines.size() - 1);
  float top = block.rect.max.y;  // upper edge of the first line
  switch (block.alignY) {
    case TextAlignY::Upper:
      break;
    case TextAlignY::Middle:
      top -= (boxHeight - blockHeight) * 0.5f;
      break;
    case TextAlignY::Lower:
      top -= boxHeight - blockHeight;
      break;
  }
  float baseline = top - lm.ascender;
  for (const Line& line : lines) {
    float x = block.rect.min.x;
    switch (block.alignX) {
      case TextAlignX::Left:
        break;
      case TextAlignX::Center:
        x += (boxWidth - line.width) * 0.5f;
        break;
      case TextAlignX::Right:
        x += boxWidth - line.width;
        break;
    }
    x = std::round(x);
    // Rounded from the exact running value, so a fractional line height does not drift over many
    // lines.
    const float y = std::round(baseline);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      GlyphMetrics m;
      if (!glyphs.Glyph(text[i], block.pixelSize, &m)) continue;
      if (m.size.x > 0.0f && m.size.y > 0.0f) placed.push_back({text[i], Vec2(x, y)});
      x += m.advance;
    }
    baseline -= lm.lineHeight;
  }
  return placed;
}

void AddText(const TextBlock& block, GlyphSource& glyphs, UiGeometry* out,
             const std::optional<ScreenBox>& clip) {
  if (block.color.a <= 0.0f) return;
  for (const PlacedGlyph& g : LayoutText(block, glyphs)) {
    GlyphMetrics m;
    if (!glyphs.Glyph(g.character, block.pixelSize, &m)) continue;
    // Pen (10, 20), bearing (1, 9) and size 8 by 12 give a quad from (11, 17) to (19, 29).
    const Vec2 topLeft = g.pen + m.bearing;
    const ScreenBox quad{{topLeft.x, topLeft.y - m.size.y}, {topLeft.x + m.size.x, topLeft.y}};
    out->AddImage(quad, block.color, glyphs.texture(), clip, m.uv);
  }
}

}  // namespace engine
