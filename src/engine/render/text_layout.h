#pragma once
// Setting a label's glyphs in its rectangle: UTF-8 decoding, line breaks, word wrap at the
// rectangle's width, alignment. The glyph shapes and sizes come from a GlyphSource (the
// window's FreeType atlas; tests use a fixed-width stand-in).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ui_geometry.h"

namespace engine {

struct GlyphMetrics {
  Vec2 size{0.0f};     // of the glyph's picture in pixels
  Vec2 bearing{0.0f};  // from the pen on the baseline to the picture's top-left, y up
  float advance = 0.0f;
  ScreenBox uv;  // where the picture lies in the source's texture
};

struct LineMetrics {
  float ascender = 0.0f;    // above the baseline
  float descender = 0.0f;   // below it, as a positive distance
  float lineHeight = 0.0f;  // baseline to baseline
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // False for a character the font cannot show (it is drawn as nothing and takes no room).
  virtual bool Glyph(char32_t character, int pixelSize, GlyphMetrics* out) = 0;
  virtual LineMetrics Lines(int pixelSize) = 0;
  virtual std::uint32_t texture() const = 0;
};

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Upper, Middle, Lower };

struct TextBlock {
  std::string_view text;
  ScreenBox rect;
  int pixelSize = 14;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Upper;
  bool wrap = true;  // break lines at spaces to stay within the rectangle's width
  Vec4 color{1.0f};
};

// Decodes UTF-8; a broken sequence becomes U+FFFD rather than stopping the label.
std::u32string DecodeUtf8(std::string_view text);

struct PlacedGlyph {
  char32_t character;
  Vec2 pen;  // on the baseline, whole pixels
};

// The pen positions of the visible glyphs. Lines overflowing the rectangle's height are still
// set (a label slightly too small stays readable).
std::vector<PlacedGlyph> LayoutText(const TextBlock& block, GlyphSource& glyphs);

// Lays out the block and adds its glyph quads to `out`.
void AddText(const TextBlock& block, GlyphSource& glyphs, UiGeometry* out,
             const std::optional<ScreenBox>& clip = std::nullopt);

}  // namespace engine
