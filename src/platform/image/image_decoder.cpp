/*
 * Turns PNG or JPEG bytes into RGBA pixels, four bytes each, and wraps pixels as sprites.
 * DecodeImage settles the side limit and picks the decoder by the leading bytes alone. Both
 * decoders read the header, check the size, and only then allocate and decode. A failure comes
 * back as null pixels with a message, and MakePicture turns null pixels into the shared
 * placeholder.
 */
#include "platform/image/image_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

namespace platform {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::string TooLarge(unsigned long width, unsigned long height, int maxSide) {
  return fmt::format("image {} x {} is larger than {} x {}", width, height, maxSide, maxSide);
}

DecodedImage DecodePng(std::string_view bytes, int maxSide) {
  png_image image;
  // libpng's simplified interface expects a zeroed struct with its version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads only the header; the size is known before anything is decoded.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    DecodedImage failed{nullptr, fmt::format("PNG: {}", image.message)};
    png_image_free(&image);
    return failed;
  }
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
      image.height > static_cast<png_uint_32>(maxSide)) {
    DecodedImage failed{nullptr, TooLarge(image.width, image.height, maxSide)};
    png_image_free(&image);
    return failed;
  }
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it: 100 x 50 at four bytes
  // a pixel is 20000 bytes.
  image.format = PNG_FORMAT_RGBA;
  auto pixels = std::make_shared<engine::SpritePixels>();
  pixels->width = static_cast<int>(image.width);
  pixels->height = static_cast<int>(image.height);
  pixels->rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels->rgba.data(), 0, nullptr)) {
    DecodedImage failed{nullptr, fmt::format("PNG: {}", image.message)};
    png_image_free(&image);
    return failed;
  }
  png_image_free(&image);
  return {std::move(pixels), {}};
}

// libjpeg reports fatal errors through error_exit, which must not return; it jumps back to
// the decode below. Nothing with a destructor lives between the jump and its target.
struct JpegErrors {
  // Must stay the first member: libjpeg knows only this part, and JpegErrorExit casts its address
  // back to the whole struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void JpegQuiet(j_common_ptr) {}  // corrupt-data warnings would go to stderr

// Decodes into `out` (already empty); returns false with `errors->message` set.
bool DecodeJpegInto(std::string_view bytes, int maxSide, engine::SpritePixels* out,
                    JpegErrors* errors, bool* tooLarge, unsigned long* width,
                    unsigned long* height) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors->mgr);
  errors->mgr.error_exit = JpegErrorExit;
  errors->mgr.output_message = JpegQuiet;
  // Gives 0 when first passed and 1 when JpegErrorExit jumps back. It has to be set before the
  // libjpeg calls below, since any of them may end in that jump.
  if (setjmp(errors->jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  *width = info.image_width;
  *height = info.image_height;
  if (info.image_width == 0 || info.image_height == 0 ||
      info.image_width > static_cast<JDIMENSION>(maxSide) ||
      info.image_height > static_cast<JDIMENSION>(maxSide)) {
    *tooLarge = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Set after jpeg_read_header, which fills in the default output format, and before decompression
  // starts. JPEG has no alpha; libjpeg-turbo fills that byte with 0xFF.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so each pass aims one row further: in an image
    // 640 wide, row 2 starts at byte 2 * 640 * 4 = 5120.
    JSAMPROW row =
        out->rgba.data() + static_cast<std::size_t>(info.output_scanline) * out->width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Owns the pixel buffer and the message outside the function that longjmp cuts short, so both are
// released normally and a half-decoded image is dropped.
DecodedImage DecodeJpeg(std::string_view bytes, int maxSide) {
  auto pixels = std::make_shared<engine::SpritePixels>();
  JpegErrors errors{};
  bool tooLarge = false;
  unsigned long width = 0, height = 0;
  if (!DecodeJpegInto(bytes, maxSide, pixels.get(), &errors, &tooLarge, &width, &height)) {
    if (tooLarge) return {nullptr, TooLarge(width, height, maxSide)};
    return {nullptr, fmt::format("JPEG: {}", errors.message)};
  }
  return {std::move(pixels), {}};
}

}  // namespace

DecodedImage DecodeImage(std::string_view bytes, int maxSide) {
  // Leaves a positive limit, which the decoders' casts to unsigned need: 0, -1 and 10000 all
  // become 4096, while 512 stays.
  if (maxSide <= 0 || maxSide > kMaxImageSide) maxSide = kMaxImageSide;
  if (bytes.size() >= sizeof kPngSignature &&
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0) {
    return DecodePng(bytes, maxSide);
  }
  // Without the casts a byte of 0xFF in a signed char would be -1 and never match.
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 &&
      static_cast<unsigned char>(bytes[2]) == 0xFF) {
    return DecodeJpeg(bytes, maxSide);
  }
  return {nullptr, "not a PNG or JPEG image"};
}

std::shared_ptr<const engine::SpritePixels> PlaceholderPixels() {
  static const std::shared_ptr<const engine::SpritePixels> placeholder = [] {
    auto p = std::make_shared<engine::SpritePixels>();
    p->width = 8;
    p->height = 8;
    p->rgba.assign(8 * 8 * 4, 0x80);
    // Every byte was set to 0x80, alpha included; indices 3, 7, up to 255 make the 64 pixels
    // opaque.
    for (std::size_t i = 3; i < p->rgba.size(); i += 4) p->rgba[i] = 0xFF;
    return p;
  }();
  return placeholder;
}

engine::Sprite MakePicture(std::string name, std::shared_ptr<const engine::SpritePixels> pixels) {
  if (!pixels) pixels = PlaceholderPixels();
  return engine::Sprite::FromPixels(std::move(name), std::move(pixels), engine::Vec2(0.0f));
}

}  // namespace platform
