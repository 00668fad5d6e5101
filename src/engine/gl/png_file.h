#pragma once
// PNG files to and from pictures in memory (RGBA, rows from the top).

#include <string>

#include "engine/render/pixel_image.h"

namespace engine::gl {

// False with the reason in `*error` (missing file, not a PNG, damaged data).
bool ReadPng(const std::string& path, PixelImage* out, std::string* error);
bool WritePng(const std::string& path, const PixelImage& image, std::string* error);

}  // namespace engine::gl
