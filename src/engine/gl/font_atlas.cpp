/*
 * Rasterises glyphs into a CPU copy of the atlas and sends the changed rows to the GL texture
 * later, so laying out text makes no GL calls. Glyph looks in the cache first, then sets the
 * face's size, renders, finds a place and records metrics and uv. A frame runs BeginFrame, layout,
 * then Upload; a full atlas is emptied only in BeginFrame, because uv coordinates handed out
 * earlier in a frame must stay valid. Open needs a current context and loaded GL functions.
 */
#include "engine/gl/font_atlas.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"

namespace engine::gl {

namespace {
FT_Library Lib(void* p) {
  return static_cast<FT_Library>(p);
}
FT_Face Face(void* p) {
  return static_cast<FT_Face>(p);
}
constexpr int kMinSize = 4, kMaxSize = 256;
}  // namespace

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0) {
  // Colour stays white for good; after this only the alpha bytes change, in Glyph and Reset.
  for (std::size_t i = 0; i < pixels_.size(); i += 4)
    pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
}

FontAtlas::~FontAtlas() {
  // The face belongs to the library, so it goes first.
  if (face_) FT_Done_Face(Face(face_));
  if (library_) FT_Done_FreeType(Lib(library_));
  if (texture_ && DeleteTextures) DeleteTextures(1, &texture_);
}

bool FontAtlas::Open(const std::string& path, std::string* error) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    *error = "FreeType did not start";
    return false;
  }
  // Stored before the font is opened, so the destructor still frees it when FT_New_Face fails.
  library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    *error = "cannot read the font " + path;
    return false;
  }
  face_ = face;
  GenTextures(1, &texture_);
  BindTexture(GL_TEXTURE_2D, texture_);
  PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
             pixels_.data());
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

bool FontAtlas::SetSize(int pixelSize) {
  if (!face_) return false;
  if (pixelSize == currentSize_) return true;
  if (FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

LineMetrics FontAtlas::Lines(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  if (auto it = lines_.find(pixelSize); it != lines_.end()) return it->second;
  LineMetrics m;
  if (SetSize(pixelSize)) {
    const FT_Size_Metrics& sm = Face(face_)->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    // FreeType measures in 1/64 pixel and gives the descender as negative below the baseline: -256
    // becomes 4 pixels.
    m.descender = static_cast<float>(-sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
  } else {
    m = {pixelSize * 0.8f, pixelSize * 0.2f, pixelSize * 1.2f};
  }
  lines_[pixelSize] = m;
  return m;
}

bool FontAtlas::Place(int width, int height, int* x, int* y) {
  if (width + 2 > kAtlasSize || height + 2 > kAtlasSize) return false;
  // Glyphs fill shelves from left to right with a pixel's gap, which keeps linear filtering from
  // picking up a neighbour. With shelfX_ at 1000, a width of 30 would reach 1031, so a new shelf
  // starts below the tallest glyph of this one.
  if (shelfX_ + width + 1 > kAtlasSize) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + 1 > kAtlasSize) return false;
  *x = shelfX_;
  *y = shelfY_;
  shelfX_ += width + 1;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

bool FontAtlas::Glyph(char32_t character, int pixelSize, GlyphMetrics* out) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  // Size in the upper half, character in the lower: 'A' at 16 pixels is 0x1000000041.
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | character;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    *out = it->second.metrics;
    return it->second.present;
  }
  // Once full, new glyphs fail at once and leave *out alone, while cached ones are still served.
  if (full_ || !SetSize(pixelSize)) return false;
  Entry entry;
  FT_Face face = Face(face_);
  const FT_UInt index = FT_Get_Char_Index(face, character);
  if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    int x = 0, y = 0;
    if (w > 0 && h > 0) {
      if (!Place(w, h, &x, &y)) {
        full_ = true;  // started over at the next frame
        return false;
      }
      for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
          pixels_[(static_cast<std::size_t>(y + row) * kAtlasSize + x + col) * 4 + 3] =
              bm.buffer[row * bm.pitch + col];
        }
      }
      dirty_ = true;
      dirtyTop_ = std::min(dirtyTop_, y);
      dirtyBottom_ = std::max(dirtyBottom_, y + h);
    }
    // An empty bitmap, such as a space's, takes no room but still counts as present, for its
    // advance.
    entry.present = true;
    entry.metrics.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    entry.metrics.bearing =
        Vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
    entry.metrics.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const float s = 1.0f / kAtlasSize;
    entry.metrics.uv = {{x * s, y * s}, {(x + w) * s, (y + h) * s}};
  }
  // Missing glyphs are cached too, so the font is not asked again; one that found no room returned
  // earlier and can be tried again after a Reset.
  glyphs_[key] = entry;
  *out = entry.metrics;
  return entry.present;
}

void FontAtlas::Reset() {
  glyphs_.clear();
  for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 0;
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  full_ = false;
  dirty_ = true;
  dirtyTop_ = 0;
  dirtyBottom_ = kAtlasSize;
}

void FontAtlas::BeginFrame() {
  if (full_) {
    // Text that changes size every frame (a popup scaling in) can fill it now and then.
    static bool told = false;
    if (!told) LogInfo("Font atlas full; glyphs drawn again from scratch");
    told = true;
    Reset();
  }
}

void FontAtlas::Upload() {
  if (!dirty_ || !texture_) return;
  BindTexture(GL_TEXTURE_2D, texture_);
  PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Whole rows are sent, so they lie contiguous in pixels_: with dirtyTop_ at 1 the data starts
  // 4096 bytes in.
  TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kAtlasSize, dirtyBottom_ - dirtyTop_, GL_RGBA,
                GL_UNSIGNED_BYTE,
                pixels_.data() + static_cast<std::size_t>(dirtyTop_) * kAtlasSize * 4);
  dirty_ = false;
  dirtyTop_ = kAtlasSize;
  dirtyBottom_ = 0;
}

}  // namespace engine::gl
