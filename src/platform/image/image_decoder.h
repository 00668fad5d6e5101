#pragma once
// Pictures from downloaded bytes: PNG (libpng) and JPEG (libjpeg-turbo), decoded to RGBA.
// Both sides are capped and checked from the header before any pixel is decoded, so a small
// file that claims to be enormous costs nothing. Safe to call from any thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"

namespace platform {

struct DecodedImage {
  std::shared_ptr<const engine::SpritePixels> pixels;  // null when decoding failed
  std::string error;                                   // why it failed; empty on success
};

inline constexpr int kMaxImageSide = 4096;

// `maxSide` may be lowered (never raised past what memory allows) by the caller.
DecodedImage DecodeImage(std::string_view bytes, int maxSide = kMaxImageSide);

// What a failed or undecodable download shows: a small plain grey square, shared.
std::shared_ptr<const engine::SpritePixels> PlaceholderPixels();

// A picture covering the whole image with its pivot at the lower-left corner, as downloaded
// ads are placed; the placeholder when `pixels` is null.
engine::Sprite MakePicture(std::string name, std::shared_ptr<const engine::SpritePixels> pixels);

}  // namespace platform
