// The point vertex of the particle buffers and the flare list: a world position and
// a colour, flexible vertex format D3DFVF_XYZ | D3DFVF_DIFFUSE, 16 bytes.
#pragma once

#include "platform/d3d8/d3d8.h"

struct PointVertex {
  float x;  // world space
  float y;
  float z;
  D3DCOLOR colour;  // 0xAARRGGBB
};
static_assert(sizeof(PointVertex) == 16);

inline constexpr DWORD kPointVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE;
