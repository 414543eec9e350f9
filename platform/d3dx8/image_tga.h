// Truevision TGA files: colour-mapped, true-colour and grey pictures, uncompressed or
// run-length encoded, 8 to 32 bits per pixel; 32-bit pixels carry alpha. Descriptor
// bit 5 set stores the top row first, clear the bottom row first; bit 4 set stores
// each row right to left. A file shorter than its pixels fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/d3dx8/image_argb.h"

namespace d3dximage {

// Rows top first, left to right.
std::optional<ArgbImage> DecodeTga(const uint8_t* data, size_t size, const ImageLimits& limits);

}  // namespace d3dximage
