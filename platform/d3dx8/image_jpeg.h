// JPEG pictures through the JPEG layer (platform/ijl), from memory: grey pictures
// come out with three equal channels, every alpha is 0xFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/d3dx8/image_argb.h"

namespace d3dximage {

bool IsJpegFile(const uint8_t* data, size_t size);

// Rows top first.
std::optional<ArgbImage> DecodeJpeg(const uint8_t* data, size_t size, const ImageLimits& limits);

}  // namespace d3dximage
