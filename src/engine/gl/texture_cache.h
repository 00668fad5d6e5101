#pragma once
// GL textures for the pictures the scene names: TextureLibrary entries (uploaded on first
// use and again when replaced, PNG files read then) and the pixels of made sprites (kept
// while a sprite still holds them). A picture that cannot be had draws as plain white once
// logged, so a missing file shows as the widget's colour rather than stopping the game.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gl/gl_functions.h"
#include "engine/ui/sprite.h"

namespace engine::gl {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint White();
  GLuint Library(int id);
  GLuint ForSprite(const Sprite& sprite);
  // Frees the textures of made pictures no sprite holds any more.
  void ForgetUnused();

  // A texture from RGBA rows (top first); the caller owns it.
  static GLuint Upload(const std::uint8_t* rgba, int width, int height, bool repeat, bool smooth);

 private:
  struct LibraryTexture {
    GLuint texture = 0;
    std::uint32_t version = 0;
  };
  struct MadeTexture {
    std::weak_ptr<const SpritePixels> pixels;
    GLuint texture = 0;
  };
  GLuint white_ = 0;
  std::vector<LibraryTexture> library_;
  std::map<const SpritePixels*, MadeTexture> made_;
  std::set<std::string> warned_;
};

}  // namespace engine::gl
