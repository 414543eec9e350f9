// Little-endian field access for the image file headers; the caller checks the bounds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace d3dximage {

inline uint16_t ReadU16(const uint8_t* data, size_t offset) {
  return static_cast<uint16_t>(data[offset] | data[offset + 1] << 8);
}

inline uint32_t ReadU32(const uint8_t* data, size_t offset) {
  return uint32_t{data[offset]} | uint32_t{data[offset + 1]} << 8 | uint32_t{data[offset + 2]} << 16 |
         uint32_t{data[offset + 3]} << 24;
}

inline void WriteU32(uint8_t* data, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) data[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace d3dximage
