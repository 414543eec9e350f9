// Picks the decoder from a file's contents (not its name): "BM" for a BMP file, the
// JPEG start-of-image marker, a bitmap information header with no file header, and
// otherwise a TGA file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/d3dx8/image_argb.h"

namespace d3dximage {

enum class ImageFileFormat { Bmp, Jpeg, Tga };

struct DecodedImage {
  ArgbImage image;
  ImageFileFormat format = ImageFileFormat::Bmp;
};

// Nothing when the data is none of the formats, damaged, cut short or over the limits.
std::optional<DecodedImage> DecodeImage(const uint8_t* data, size_t size, const ImageLimits& limits = {});

}  // namespace d3dximage
