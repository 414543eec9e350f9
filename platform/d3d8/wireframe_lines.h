// Wireframe fill where GL has no polygon mode (GL ES, gl_api.h): a triangle list's
// edges as a line list, without the triangles the cull mode removes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

// A vertex's homogeneous clip position, y up (x and y of a pre-transformed vertex
// with y negated, w 1).
struct ClipPoint {
  float x = 0.0f;
  float y = 0.0f;
  float w = 1.0f;
};

// Whether the triangle (a, b, c) is drawn under the cull mode `cull` (D3DCULL_*):
// D3DCULL_CW removes the triangles that run clockwise on the screen, D3DCULL_CCW
// the others; with culling, a triangle of no area is removed.
bool TriangleSurvivesCull(DWORD cull, ClipPoint a, ClipPoint b, ClipPoint c);

// The lines (a, b), (b, c), (c, a) of each triangle (a, b, c) of `triangles` that
// survives `cull`; `positionOf` gives a vertex's clip position.
std::vector<uint32_t> WireframeLines(const std::vector<uint32_t>& triangles, DWORD cull,
                                     const std::function<ClipPoint(uint32_t)>& positionOf);

}  // namespace d3d8
