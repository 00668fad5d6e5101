#pragma once
// A TrueType font read with FreeType, its glyphs drawn on demand into one texture: white
// with the glyph's coverage as alpha, so text draws through the same path as pictures.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/gl_functions.h"
#include "engine/render/text_layout.h"

namespace engine::gl {

class FontAtlas : public GlyphSource {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  FontAtlas();
  ~FontAtlas() override;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // False with the reason when the file cannot be read as a font.
  bool Open(const std::string& path, std::string* error);

  bool Glyph(char32_t character, int pixelSize, GlyphMetrics* out) override;
  LineMetrics Lines(int pixelSize) override;
  std::uint32_t texture() const override { return texture_; }

  // Before a frame's text is laid out: starts over when the atlas filled up last frame.
  void BeginFrame();
  // After layout, before drawing: sends new glyphs to the texture.
  void Upload();

 private:
  struct Entry {
    bool present = false;
    GlyphMetrics metrics;
  };
  bool SetSize(int pixelSize);
  bool Place(int width, int height, int* x, int* y);
  void Reset();

  static constexpr int kAtlasSize = 1024;
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int currentSize_ = 0;
  std::unordered_map<std::uint64_t, Entry> glyphs_;
  std::unordered_map<int, LineMetrics> lines_;
  std::vector<std::uint8_t> pixels_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool full_ = false;
  bool dirty_ = false;
  int dirtyTop_ = kAtlasSize, dirtyBottom_ = 0;
  GLuint texture_ = 0;
};

}  // namespace engine::gl
