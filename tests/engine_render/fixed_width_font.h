#pragma once
// A stand-in font for layout tests: every glyph 10 px wide and 12 px tall above the baseline,
// lines 20 px apart; '#' is a character the font does not have.

#include "engine/render/text_layout.h"

namespace engine {

class FixedWidthFont : public GlyphSource {
 public:
  static constexpr float kAdvance = 10.0f;
  static constexpr std::uint32_t kTexture = 77;

  bool Glyph(char32_t c, int /*pixelSize*/, GlyphMetrics* out) override {
    if (c == U'#') return false;
    out->advance = kAdvance;
    out->size = c == U' ' ? Vec2(0.0f) : Vec2(8.0f, 12.0f);
    out->bearing = Vec2(1.0f, 12.0f);
    out->uv = {{0.0f, 0.0f}, {0.5f, 0.5f}};
    return true;
  }
  LineMetrics Lines(int /*pixelSize*/) override { return {14.0f, 4.0f, 20.0f}; }
  std::uint32_t texture() const override { return kTexture; }
};

}  // namespace engine
