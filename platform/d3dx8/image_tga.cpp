/*
 * Checks a TGA header and the length of its pixel data before stb_image decodes it, then mirrors
 * the rows that stb_image leaves right to left. ReadHeader works out where the pixels start,
 * HoldsAllPixels checks that they are all present, and DecodeTga runs these in order, so that a
 * truncated file fails instead of giving a partly filled picture.
 */
#include "platform/d3dx8/image_tga.h"

#include <algorithm>

#include "platform/d3dx8/image_bytes.h"
#include "platform/d3dx8/image_stb.h"

namespace d3dximage {
namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kRightToLeft = 0x10;

struct TgaHeader {
  size_t pixelsStart = 0;  // after the header, the image id and the colour map
  bool runLength = false;
  size_t pixelBytes = 0;
  int width = 0;
  int height = 0;
  uint8_t descriptor = 0;
};

bool IsKnownImageType(uint8_t type) {
  return type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
}

std::optional<TgaHeader> ReadHeader(const uint8_t* data, size_t size) {
  if (size < kHeaderSize) return std::nullopt;
  const uint8_t colourMapType = data[1];
  if (colourMapType > 1 || !IsKnownImageType(data[2]) || data[16] == 0) return std::nullopt;
  TgaHeader h;
  // A 15-bit entry takes (15 + 7) / 8 = 2 bytes, so 256 entries take 512 and the pixels start at
  // 18 + id length + 512.
  const size_t colourMapBytes = colourMapType == 1 ? size_t{ReadU16(data, 5)} * ((data[7] + 7u) / 8) : 0;
  h.pixelsStart = kHeaderSize + data[0] + colourMapBytes;
  // Types 9, 10 and 11 are 1, 2 and 3 with 8 added.
  h.runLength = (data[2] & 8) != 0;
  h.pixelBytes = (data[16] + 7u) / 8;
  h.width = ReadU16(data, 12);
  h.height = ReadU16(data, 14);
  h.descriptor = data[17];
  return h;
}

// The pixel data covers every pixel: plainly, or packet by packet (a packet header
// byte, then one pixel for a run or n pixels for a raw packet of n).
bool HoldsAllPixels(const TgaHeader& h, const uint8_t* data, size_t size) {
  const size_t pixels = static_cast<size_t>(h.width) * static_cast<size_t>(h.height);
  if (!h.runLength) return h.pixelsStart + pixels * h.pixelBytes <= size;
  size_t at = h.pixelsStart;
  for (size_t done = 0; done < pixels;) {
    if (at >= size) return false;
    const uint8_t packet = data[at++];
    const size_t count = (packet & 0x7Fu) + 1;
    // 0x83 is a run of 4 pixels storing one; 0x03 stores all 4. A step past the end is caught by
    // the next check or the final one.
    at += (packet & 0x80u) != 0 ? h.pixelBytes : count * h.pixelBytes;
    done += count;
  }
  return at <= size;
}

}  // namespace

std::optional<ArgbImage> DecodeTga(const uint8_t* data, size_t size, const ImageLimits& limits) {
  const std::optional<TgaHeader> header = ReadHeader(data, size);
  if (!header || !limits.Allow(header->width, header->height) || !HoldsAllPixels(*header, data, size)) {
    return std::nullopt;
  }
  std::optional<ArgbImage> image = DecodeWithStb(data, size);
  if (image && (header->descriptor & kRightToLeft) != 0) {
    for (int y = 0; y < image->height; ++y) {
      const auto row = image->pixels.begin() + static_cast<std::ptrdiff_t>(y) * image->width;
      std::reverse(row, row + image->width);
    }
  }
  return image;
}

}  // namespace d3dximage
