/*
 * Both directions use libpng's simplified interface with four bytes a pixel, so libpng converts
 * whatever colour type a file has. ReadPng decodes into a local picture and hands it over at the
 * very end, so a failed read leaves `*out` as it was.
 */
#include "engine/gl/png_file.h"

#include <cstring>

#include <png.h>

namespace engine::gl {

bool ReadPng(const std::string& path, PixelImage* out, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  PixelImage pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  // The size follows from the format set above: 2 × 3 pixels take 24 bytes.
  pixels.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
    *error = image.message;
    png_image_free(&image);
    return false;
  }
  *out = std::move(pixels);
  return true;
}

bool WritePng(const std::string& path, const PixelImage& pixels, std::string* error) {
  // libpng is told no buffer length, so a short one must be refused here.
  if (pixels.empty() ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
    *error = "no pixels to write";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.rgba.data(), 0, nullptr)) {
    *error = image.message;
    return false;
  }
  return true;
}

}  // namespace engine::gl
