// Resampling and mip chains for the texture loaders.
//
// Linear: each target pixel is the bilinear blend of the four source pixels around
// its centre mapped into the source (edges clamped), per channel, rounded to nearest;
// halving a size thus averages 2 × 2 blocks, the box filter. Point: the source pixel
// under the target pixel's centre. None: no scaling; the source is copied to the top
// left corner and the rest is transparent black.
#pragma once

#include <vector>

#include "platform/d3dx8/image_argb.h"

namespace d3dximage {

enum class ResampleFilter { None, Point, Linear };

ArgbImage Resample(const ArgbImage& source, int width, int height, ResampleFilter filter);

// Levels of a full chain down to 1 × 1: floor(log2(max(width, height))) + 1.
int FullMipLevelCount(int width, int height);

// Level i is max(1, width >> i) × max(1, height >> i), each made from the one above
// it; level 0 is `top` itself. levels 0 (or more than the full chain) gives the full
// chain.
std::vector<ArgbImage> BuildMipChain(ArgbImage top, int levels, ResampleFilter filter);

}  // namespace d3dximage
