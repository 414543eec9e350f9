#include "platform/d3dx8/image_mips.h"

#include <algorithm>
#include <cmath>

namespace d3dximage {
namespace {

// Source coordinate of a target pixel centre, and the two source pixels around it.
struct Tap {
  int first;
  int second;
  float weight;  // of `second`
};

std::vector<Tap> Taps(int targetSize, int sourceSize) {
  std::vector<Tap> taps(static_cast<size_t>(targetSize));
  const float scale = static_cast<float>(sourceSize) / static_cast<float>(targetSize);
  for (int i = 0; i < targetSize; ++i) {
    const float at = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
    const float floorAt = std::floor(at);
    const int first = static_cast<int>(floorAt);
    taps[static_cast<size_t>(i)] = {std::clamp(first, 0, sourceSize - 1), std::clamp(first + 1, 0, sourceSize - 1),
                                    at - floorAt};
  }
  return taps;
}

uint32_t Blend(uint32_t a, uint32_t b, uint32_t c, uint32_t d, float wx, float wy) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto channel = [shift](uint32_t p) { return static_cast<float>((p >> shift) & 0xFFu); };
    const float top = channel(a) + (channel(b) - channel(a)) * wx;
    const float bottom = channel(c) + (channel(d) - channel(c)) * wx;
    const float value = top + (bottom - top) * wy;
    out |= static_cast<uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)) << shift;
  }
  return out;
}

ArgbImage ResampleLinear(const ArgbImage& source, int width, int height) {
  ArgbImage out(width, height);
  const std::vector<Tap> xs = Taps(width, source.width);
  const std::vector<Tap> ys = Taps(height, source.height);
  for (int y = 0; y < height; ++y) {
    const Tap& ty = ys[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      out.At(x, y) = Blend(source.At(tx.first, ty.first), source.At(tx.second, ty.first), source.At(tx.first, ty.second),
                           source.At(tx.second, ty.second), tx.weight, ty.weight);
    }
  }
  return out;
}

// Whether the linear resampler's taps along one axis are a plain 2-to-1 average (the
// size halves) or a copy (a side of 1 stays 1).
bool HalvesOrKeepsOne(int targetSize, int sourceSize) {
  return sourceSize == 2 * targetSize || (sourceSize == 1 && targetSize == 1);
}

// The linear resampler's result where both axes halve or keep a side of 1, in integer
// arithmetic: every blend weight is 0.5, so the float blend is the exact mean of the
// 2 × 2 taps (an axis that keeps its side reads its one pixel twice), and rounding it
// to nearest is (sum + 2) / 4.
ArgbImage AverageBlocks(const ArgbImage& source, int width, int height) {
  ArgbImage out(width, height);
  const int stepX = source.width == 2 * width ? 1 : 0;
  const int stepY = source.height == 2 * height ? 1 : 0;
  const size_t sourceWidth = static_cast<size_t>(source.width);
  for (int y = 0; y < height; ++y) {
    const uint32_t* top = &source.pixels[static_cast<size_t>(y << stepY) * sourceWidth];
    const uint32_t* bottom = top + static_cast<size_t>(stepY) * sourceWidth;
    uint32_t* row = &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
    for (int x = 0; x < width; ++x) {
      const int left = x << stepX;
      const int right = left + stepX;
      const uint32_t taps[4] = {top[left], top[right], bottom[left], bottom[right]};
      // Blue with red, and green with alpha, two channels at a time in 16-bit lanes
      // (four taps of at most 255 sum to at most 1020).
      uint32_t even = 0x00020002u;
      uint32_t odd = 0x00020002u;
      for (uint32_t tap : taps) {
        even += tap & 0x00FF00FFu;
        odd += (tap >> 8) & 0x00FF00FFu;
      }
      row[x] = ((even >> 2) & 0x00FF00FFu) | ((odd >> 2) & 0x00FF00FFu) << 8;
    }
  }
  return out;
}

ArgbImage ResamplePoint(const ArgbImage& source, int width, int height) {
  ArgbImage out(width, height);
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * source.height / (int64_t{height} * 2));
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * source.width / (int64_t{width} * 2));
      out.At(x, y) = source.At(sx, sy);
    }
  }
  return out;
}

ArgbImage CopyCorner(const ArgbImage& source, int width, int height) {
  ArgbImage out(width, height);
  for (int y = 0; y < std::min(height, source.height); ++y) {
    for (int x = 0; x < std::min(width, source.width); ++x) out.At(x, y) = source.At(x, y);
  }
  return out;
}

}  // namespace

ArgbImage Resample(const ArgbImage& source, int width, int height, ResampleFilter filter) {
  ArgbImage out;
  if (width == source.width && height == source.height) out = source;
  else if (filter == ResampleFilter::Linear && HalvesOrKeepsOne(width, source.width) &&
           HalvesOrKeepsOne(height, source.height)) {
    out = AverageBlocks(source, width, height);
  } else if (filter == ResampleFilter::Linear) {
    out = ResampleLinear(source, width, height);
  }
  else if (filter == ResampleFilter::Point) out = ResamplePoint(source, width, height);
  else out = CopyCorner(source, width, height);
  out.hasAlpha = source.hasAlpha;
  return out;
}

int FullMipLevelCount(int width, int height) {
  int levels = 1;
  for (int side = std::max(width, height); side > 1; side >>= 1) ++levels;
  return levels;
}

std::vector<ArgbImage> BuildMipChain(ArgbImage top, int levels, ResampleFilter filter) {
  const int full = FullMipLevelCount(top.width, top.height);
  levels = levels <= 0 ? full : std::min(levels, full);
  std::vector<ArgbImage> chain;
  chain.reserve(static_cast<size_t>(levels));
  chain.push_back(std::move(top));
  for (int i = 1; i < levels; ++i) {
    const ArgbImage& above = chain.back();
    chain.push_back(Resample(above, std::max(1, above.width >> 1), std::max(1, above.height >> 1), filter));
  }
  return chain;
}

}  // namespace d3dximage
