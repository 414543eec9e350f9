// The plain picture the texture loaders work on: 32-bit pixels 0xAARRGGBB (in memory
// B, G, R, A, as a locked A8R8G8B8 level), rows top first, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace d3dximage {

struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width × height
  bool hasAlpha = false;         // the file carried an alpha channel (else every alpha is 0xFF)

  ArgbImage() = default;
  ArgbImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The largest picture a decoder accepts, checked against the file's header before
// anything is allocated for the pixels.
struct ImageLimits {
  int maxSide = 16384;
  int64_t maxPixels = int64_t{64} << 20;

  bool Allow(int64_t width, int64_t height) const {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
  }
};

}  // namespace d3dximage
