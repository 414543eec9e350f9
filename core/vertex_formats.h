// The vertex layouts of the scene engine, which the info window shares, and the
// scene's angle unit.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"

// Degrees to radians: π / 180 as the single-precision constant the scene uses.
inline constexpr float kRadiansPerDegree = 0.017453292f;

// A mesh vertex: position relative to the pivot, unit (or zero) normal, texture
// coordinates. Flexible vertex format XYZ | NORMAL | TEX1, 32 bytes.
struct MeshVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
inline constexpr DWORD kMeshVertexFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
static_assert(sizeof(MeshVertex) == 32 && kMeshVertexFormat == 0x112);

// A world-space point with a colour (0xAARRGGBB): the flares and the particles.
// Flexible vertex format XYZ | DIFFUSE, 16 bytes.
struct PointVertex {
  float x, y, z;
  D3DCOLOR colour;
};
inline constexpr DWORD kPointVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE;
static_assert(sizeof(PointVertex) == 16 && kPointVertexFormat == 0x042);
