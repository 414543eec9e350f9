// BMP and TGA decoding by stb_image (its only user: compiled static in one file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/d3dx8/image_argb.h"

namespace d3dximage {

// Decodes a BMP file (with its file header) or a TGA file into top-first rows, as
// stb_image reads it; hasAlpha when the file has an alpha channel. Nothing on failure.
std::optional<ArgbImage> DecodeWithStb(const uint8_t* data, size_t size);

}  // namespace d3dximage
