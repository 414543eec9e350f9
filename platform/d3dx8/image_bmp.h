// Windows bitmaps: a BMP file ("BM" and the 14-byte file header), or a bitmap
// information header directly followed by its palette and pixel rows, with no file
// header (as an in-memory DIB is). Uncompressed or bit-field pixels of 1, 4, 8, 16,
// 24 or 32 bits; a positive height stores the bottom row first, a negative one the
// top row first. A file shorter than its rows fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/d3dx8/image_argb.h"

namespace d3dximage {

bool IsBmpFile(const uint8_t* data, size_t size);
// A plausible information header (size 12, 40, 56, 108 or 124, one plane, a known
// bit count) at the start.
bool IsHeaderOnlyBmp(const uint8_t* data, size_t size);

// Either form; rows top first.
std::optional<ArgbImage> DecodeBmp(const uint8_t* data, size_t size, const ImageLimits& limits);

}  // namespace d3dximage
