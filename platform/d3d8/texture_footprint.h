// Whether a draw can only magnify a texture: every pixel it covers spans at most one
// texel of level 0 in either screen direction, so the level of detail is never above
// 0 and the minification filter is never chosen. The device then samples such a draw
// with the magnification filter alone: the texels the mip chain's filter would give,
// without the per-pixel level-of-detail work and the second level it reads. Also
// whether a screen draw's vertices share one colour, which the device then passes
// as a uniform instead of interpolating it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

// Texels per pixel accepted above 1 for the driver's rounding of its derivatives: a
// level of detail of log2(1.001) weighs the next level by under 1/600, less than an
// 8-bit step.
constexpr float kMagnifyTolerance = 1.001f;

// Pre-transformed vertices of one non-indexed draw.
struct ScreenDraw {
  const uint8_t* vertices = nullptr;  // the draw's first vertex
  size_t vertexCount = 0;
  size_t stride = 0;
  int positionOffset = 0;  // x, y in pixels, z, rhw
  int texCoordOffset = -1;  // u, v; negative: the stage reads (0, 0) everywhere
  D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
};

// Triangles (list, strip or fan) whose vertices share one rhw, so that texture
// coordinates are affine on screen and each triangle's gradient is exact. Any other
// draw, a differing rhw or a coordinate that is not finite gives false.
bool ScreenTrianglesMagnify(const ScreenDraw& draw, float texelsWide, float texelsHigh);

// Whether every vertex has the same D3DCOLOR at `colourOffset`; gives it in `colour`.
bool ShareOneColour(const ScreenDraw& draw, int colourOffset, D3DCOLOR& colour);

// Point sprites whose texture spans a square of at least `smallestSize` pixels.
bool SpritesMagnify(float smallestSize, float texelsWide, float texelsHigh);

}  // namespace d3d8
