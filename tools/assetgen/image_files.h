// Encoders for the picture files of the content set. Each returns the whole file.
// Channels are clamped to 0..1 and rounded to 8 bits.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

using Bytes = std::vector<uint8_t>;

// Baseline JFIF, three channels YCbCr without chroma subsampling (text stays crisp).
Bytes EncodeJpeg(const Image& image, int quality = 92);
// Uncompressed 32-bit true-colour TGA with 8 alpha bits, stored top row first.
Bytes EncodeTga(const Image& image);
// Uncompressed 24-bit BMP (BITMAPFILEHEADER + BITMAPINFOHEADER), bottom row first.
Bytes EncodeBmp(const Image& image);
// PNG with alpha, for the contact sheet.
Bytes EncodePng(const Image& image);

}  // namespace assetgen
