#include "platform/d3d8/wireframe_lines.h"

namespace d3d8 {

bool TriangleSurvivesCull(DWORD cull, ClipPoint a, ClipPoint b, ClipPoint c) {
  if (cull == D3DCULL_NONE) return true;
  // The determinant of the homogeneous positions has the sign of the screen area
  // (y up) for points in front of the eye, and stays right for the others.
  const float det = a.x * (b.y * c.w - c.y * b.w) - a.y * (b.x * c.w - c.x * b.w) + a.w * (b.x * c.y - c.x * b.y);
  // A positive determinant runs counter-clockwise as seen on the screen.
  if (cull == D3DCULL_CW) return det > 0.0f;
  return det < 0.0f;
}

std::vector<uint32_t> WireframeLines(const std::vector<uint32_t>& triangles, DWORD cull,
                                     const std::function<ClipPoint(uint32_t)>& positionOf) {
  std::vector<uint32_t> lines;
  lines.reserve(triangles.size() * 2);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const uint32_t a = triangles[t];
    const uint32_t b = triangles[t + 1];
    const uint32_t c = triangles[t + 2];
    if (!TriangleSurvivesCull(cull, positionOf(a), positionOf(b), positionOf(c))) continue;
    lines.insert(lines.end(), {a, b, b, c, c, a});
  }
  return lines;
}

}  // namespace d3d8
