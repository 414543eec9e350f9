// The libjpeg-turbo side of the JPEG layer: header reading and whole-picture decoding
// of a JPEG held in memory. Any libjpeg error, and any warning that means the data is
// corrupt or cut short, ends the call with a failure result (never exit(), never a
// message); the few harmless warnings (an unknown JFIF revision or Adobe transform
// code, a bad ICC marker, stray bytes before a marker) are ignored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ijl/ijl.h"

namespace ijl {

// Fills JPGWidth, JPGHeight, JPGChannels and JPGColor from the JPEG's frame header.
IJLERR ReadJpegParams(const uint8_t* data, size_t size, JPEG_CORE_PROPERTIES& properties);

// Decodes the whole picture into properties.DIBBytes, as the DIB fields describe it,
// reading the file as of colour space properties.JPGColor.
IJLERR DecodeJpegImage(const uint8_t* data, size_t size, const JPEG_CORE_PROPERTIES& properties);

}  // namespace ijl
