// Hand-made BMP and TGA bytes for the loader tests. Pixels are given as 0xAARRGGBB,
// rows top first; the builders store them in the file's own order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ijltest {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // top row first
};

// A picture whose pixel (x, y) is 0xFF000000 | (y * 16 + x) * 0x010203 — distinct for
// small sizes — or with alpha (x * 40 + y) when withAlpha.
Picture NumberedPicture(int width, int height, bool withAlpha = false);

struct BmpOptions {
  int bitCount = 24;         // 8 (grey palette of 256 entries, index = the pixel's blue), 24 or 32
  bool fileHeader = true;    // false: the information header comes first
  bool topDown = false;      // negative height
  uint32_t coloursUsed = 0;  // biClrUsed, for 8 bits
};
std::string BmpBytes(const Picture& picture, const BmpOptions& options);

struct TgaOptions {
  int bitCount = 32;          // 24 or 32
  bool topLeftOrigin = false; // descriptor bit 5
  bool rightToLeft = false;   // descriptor bit 4
  bool runLength = false;     // one raw packet per row
};
std::string TgaBytes(const Picture& picture, const TgaOptions& options);

}  // namespace ijltest
