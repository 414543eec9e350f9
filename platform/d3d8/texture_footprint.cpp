/*
 * Inspects vertices on the CPU to tell whether a draw steps through its texture by no more than a
 * set number of texels per pixel, and whether its vertices share one colour.
 * ScreenTrianglesMagnify reads corners triangle by triangle and stops at the first that fails;
 * unsupported or non-finite input answers false.
 */
#include "platform/d3d8/texture_footprint.h"

#include <cmath>
#include <cstring>

namespace d3d8 {
namespace {

struct Corner {
  float x, y, u, v, rhw;
};

Corner ReadCorner(const ScreenDraw& draw, size_t index, float texelsWide, float texelsHigh) {
  // Vertex data may be unaligned, hence the copies. Without texture coordinates u and v stay 0, so
  // no step exceeds the limit.
  const uint8_t* vertex = draw.vertices + index * draw.stride;
  float position[4];
  std::memcpy(position, vertex + draw.positionOffset, sizeof position);
  float uv[2] = {0.0f, 0.0f};
  if (draw.texCoordOffset >= 0) std::memcpy(uv, vertex + draw.texCoordOffset, sizeof uv);
  return {position[0], position[1], uv[0] * texelsWide, uv[1] * texelsHigh, position[3]};
}

// The larger of the texel steps of one pixel to the right and one pixel down, squared,
// within the limit. A triangle of no area covers no pixel and passes.
bool TriangleMagnifies(const Corner& a, const Corner& b, const Corner& c) {
  // Solves for the texel change per pixel from two edges. Corners (0,0), (100,0), (0,100) with u
  // 0, 50, 0 give area 10000 and dudx 5000 / 10000 = 0.5.
  const double ex1 = b.x - a.x, ey1 = b.y - a.y, ex2 = c.x - a.x, ey2 = c.y - a.y;
  const double du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
  const double area = ex1 * ey2 - ey1 * ex2;
  if (area == 0.0) return true;
  if (!std::isfinite(area)) return false;
  const double dudx = (du1 * ey2 - du2 * ey1) / area;
  const double dvdx = (dv1 * ey2 - dv2 * ey1) / area;
  const double dudy = (du2 * ex1 - du1 * ex2) / area;
  const double dvdy = (dv2 * ex1 - dv1 * ex2) / area;
  const double limit = static_cast<double>(kMagnifyTolerance) * kMagnifyTolerance;
  return dudx * dudx + dvdx * dvdx <= limit && dudy * dudy + dvdy * dvdy <= limit;  // false for NaN
}

}  // namespace

bool ScreenTrianglesMagnify(const ScreenDraw& draw, float texelsWide, float texelsHigh) {
  const bool list = draw.type == D3DPT_TRIANGLELIST;
  const bool strip = draw.type == D3DPT_TRIANGLESTRIP;
  // Fewer than three vertices would also make the unsigned vertexCount - 2 below wrap round.
  if ((!list && !strip && draw.type != D3DPT_TRIANGLEFAN) || draw.vertexCount < 3) return false;
  // Equal rhw at all corners makes interpolation linear, so one step holds across a whole
  // triangle.
  const float rhw = ReadCorner(draw, 0, texelsWide, texelsHigh).rhw;
  if (!std::isfinite(rhw) || rhw <= 0.0f) return false;
  const size_t triangles = list ? draw.vertexCount / 3 : draw.vertexCount - 2;
  for (size_t t = 0; t < triangles; ++t) {
    // For t = 3 a list uses vertices 9, 10, 11, a strip 3, 4, 5 and a fan 0, 4, 5. Winding does
    // not matter, as the steps are squared.
    const size_t first = list ? 3 * t : strip ? t : 0;
    const size_t second = list ? 3 * t + 1 : t + 1;
    const Corner a = ReadCorner(draw, first, texelsWide, texelsHigh);
    const Corner b = ReadCorner(draw, second, texelsWide, texelsHigh);
    const Corner c = ReadCorner(draw, second + 1, texelsWide, texelsHigh);
    if (a.rhw != rhw || b.rhw != rhw || c.rhw != rhw || !TriangleMagnifies(a, b, c)) return false;
  }
  return true;
}

bool ShareOneColour(const ScreenDraw& draw, int colourOffset, D3DCOLOR& colour) {
  if (draw.vertexCount == 0) return false;
  // Written before the comparison, so colour is meaningful only when true is returned.
  std::memcpy(&colour, draw.vertices + colourOffset, sizeof colour);
  for (size_t i = 1; i < draw.vertexCount; ++i) {
    D3DCOLOR other = 0;
    std::memcpy(&other, draw.vertices + i * draw.stride + colourOffset, sizeof other);
    if (other != colour) return false;
  }
  return true;
}

bool SpritesMagnify(float smallestSize, float texelsWide, float texelsHigh) {
  return texelsWide <= smallestSize * kMagnifyTolerance && texelsHigh <= smallestSize * kMagnifyTolerance;
}

}  // namespace d3d8
