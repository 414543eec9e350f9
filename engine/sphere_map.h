// Sphere-mapped texture coordinates: each vertex normal, turned by the mesh's
// sphereMapMatrix and then the view, gives u = (x + 1) / 2 and v = (y + 1) / 2.
#pragma once

#include "platform/d3dx8/d3dx8_math.h"

struct MeshObject;

// Rewrites u and v of every vertex in the mesh's vertex buffer (positions and
// normals stay). The mesh's own texture coordinates are lost for good.
void ComputeSphereMapCoords(MeshObject& mesh, const D3DXMATRIX& view);
