// The info window's copy of its 3D object for vertex blending with one weight: each
// vertex enlarged 35 times and weighted so that world matrix 0 places it on a sphere
// of radius 70 and world matrix 1 at its enlarged position.
#pragma once

#include <cstdint>

#include "core/vertex_formats.h"
#include "platform/d3d8/d3d8.h"

struct MeshObject;

// D3DFVF_XYZB1 | D3DFVF_NORMAL | D3DFVF_TEX1; 36 bytes.
struct BlendedVertex {
  float x, y, z;      // the object's position × 35
  float weight;       // 70 / |position × 35|; 1 for a vertex at the origin
  float nx, ny, nz;   // the object's normal, unchanged
  float u, v;
};
static_assert(sizeof(BlendedVertex) == 36);

inline constexpr DWORD kBlendedVertexFormat = D3DFVF_XYZB1 | D3DFVF_NORMAL | D3DFVF_TEX1;
inline constexpr float kObjectEnlargement = 35.0f;
inline constexpr float kObjectSphereRadius = 70.0f;

// The blended vertex of one mesh vertex.
BlendedVertex BlendVertex(const MeshVertex& vertex);

// A managed buffer of the object's vertexCount blended vertices, read from the
// object's own vertex buffer; null when the object has no vertices or a buffer
// cannot be made or locked.
IDirect3DVertexBuffer8* BuildBlendedObject(IDirect3DDevice8& device, const MeshObject& object);
