/*
 * Hands out GL textures for pictures, uploading each when it is first asked for. ForSprite is the
 * way in for sprites: pixels a sprite carries come first, then its name, looked up in the library.
 * What cannot be drawn yields the shared white pixel, so callers need no error path. The cache
 * owns what it hands out.
 */
#include "engine/gl/texture_cache.h"

#include "engine/core/log.h"
#include "engine/gl/png_file.h"
#include "engine/render/texture_library.h"

namespace engine::gl {

TextureCache::~TextureCache() {
  if (!DeleteTextures) return;
  if (white_) DeleteTextures(1, &white_);
  for (const LibraryTexture& t : library_) {
    if (t.texture) DeleteTextures(1, &t.texture);
  }
  for (auto& [key, t] : made_) DeleteTextures(1, &t.texture);
}

// The caller owns the texture returned, which is also left bound to GL_TEXTURE_2D.
GLuint TextureCache::Upload(const std::uint8_t* rgba, int width, int height, bool repeat,
                            bool smooth) {
  GLuint id = 0;
  GenTextures(1, &id);
  BindTexture(GL_TEXTURE_2D, id);
  PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows arrive top first and are stored so; the shaders' v = 0 is the top row.
  TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (smooth) {
    // Nearest mip level: most of trilinear filtering's look for half its cost in software.
    GenerateMipmap(GL_TEXTURE_2D);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // GL's default minifying filter wants mip levels, and without them the texture would be
    // incomplete, so it has to be replaced here.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return id;
}

GLuint TextureCache::White() {
  if (!white_) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = Upload(pixel, 1, 1, true, false);
  }
  return white_;
}

GLuint TextureCache::Library(int id) {
  const TextureEntry* entry = TextureLibrary::Instance().Get(id);
  if (!entry) return White();
  if (!entry->registered) {
    // insert tells whether the name is new, so a texture asked for every frame is logged once.
    if (warned_.insert(entry->name).second) {
      LogWarning("Texture '{}' is not registered; drawn without it", entry->name);
    }
    return White();
  }
  // Slots are indexed by id: the first request for id 5 makes six of them.
  if (library_.size() <= static_cast<std::size_t>(id))
    library_.resize(static_cast<std::size_t>(id) + 1);
  LibraryTexture& slot = library_[static_cast<std::size_t>(id)];
  // Versions count from 1, so 0 is "never tried"; a picture that failed is not read again
  // (nor logged again) until it is registered anew.
  if (slot.version == entry->version) return slot.texture ? slot.texture : White();
  // An id returned for the old version is dead from here on, so callers should ask again rather
  // than keep one.
  if (slot.texture) DeleteTextures(1, &slot.texture);
  slot.texture = 0;
  slot.version = entry->version;
  // Pixels in memory win over a file; with neither, the slot stays 0 and white is drawn.
  if (entry->pixels && !entry->pixels->empty()) {
    slot.texture = Upload(entry->pixels->rgba.data(), entry->pixels->width, entry->pixels->height,
                          entry->repeat, entry->smooth);
  } else if (!entry->file.empty()) {
    PixelImage image;
    std::string error;
    if (ReadPng(entry->file, &image, &error)) {
      slot.texture =
          Upload(image.rgba.data(), image.width, image.height, entry->repeat, entry->smooth);
    } else {
      LogError("Texture '{}': cannot read {}: {}", entry->name, EscapeForLog(entry->file), error);
    }
  }
  return slot.texture ? slot.texture : White();
}

GLuint TextureCache::ForSprite(const Sprite& sprite) {
  if (sprite.pixels) {
    const SpritePixels* key = sprite.pixels.get();
    auto it = made_.find(key);
    // The key is a bare address, which new pixels may reuse once the old ones are freed. The
    // expired check stops them from getting the old picture.
    if (it != made_.end() && !it->second.pixels.expired()) return it->second.texture;
    if (it != made_.end()) {
      DeleteTextures(1, &it->second.texture);
      made_.erase(it);
    }
    const SpritePixels& p = *sprite.pixels;
    // A 2 × 2 picture needs 16 bytes; with fewer, the upload would read past the end.
    if (p.width <= 0 || p.height <= 0 ||
        p.rgba.size() < static_cast<std::size_t>(p.width) * p.height * 4) {
      // The prefix keeps sprite names apart from library names in the same set.
      if (warned_.insert("pixels:" + sprite.name).second) {
        LogWarning("Picture '{}' has no usable pixels; drawn as its colour", sprite.name);
      }
      return White();
    }
    MadeTexture made;
    made.pixels = sprite.pixels;
    made.texture = Upload(p.rgba.data(), p.width, p.height, false, true);
    // Found by address from now on, so later changes inside the same pixels object do not reach
    // the texture.
    made_[key] = made;
    return made.texture;
  }
  if (sprite.name.empty()) return White();
  return Library(TextureLibrary::Instance().IdOf(sprite.name));
}

// Drops the textures of sprite pixels nobody holds any more; library pictures stay. DrawFrame
// calls it once the UI is drawn, when that frame no longer needs the ids.
void TextureCache::ForgetUnused() {
  for (auto it = made_.begin(); it != made_.end();) {
    if (it->second.pixels.expired()) {
      DeleteTextures(1, &it->second.texture);
      // erase returns the next entry, so only the other branch steps forward.
      it = made_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
