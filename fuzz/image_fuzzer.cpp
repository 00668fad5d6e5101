// libFuzzer target: any bytes as a downloaded picture. Decoding must give pixels of exactly
// the size it reports, within the cap, or a reason, and never crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/image/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const platform::DecodedImage image = platform::DecodeImage(bytes);
  if (!image.pixels) {
    if (image.error.empty()) std::abort();
    return 0;
  }
  const engine::SpritePixels& p = *image.pixels;
  if (p.width < 1 || p.height < 1 || p.width > platform::kMaxImageSide ||
      p.height > platform::kMaxImageSide ||
      p.rgba.size() != static_cast<std::size_t>(p.width) * p.height * 4) {
    std::abort();
  }
  return 0;
}
