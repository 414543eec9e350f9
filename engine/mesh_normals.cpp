// Vertex normals in one pass over the faces. Each face adds its unit normal once to
// each distinct vertex it uses, in face order, so every vertex gets the same sum as a
// search of all faces for that vertex would give.
#include <memory>

#include "engine/mesh_geometry.h"
#include "scene3ds/scene.h"

void ComputeVertexNormals(MeshObject& mesh) {
  if (mesh.normals == nullptr) return;
  const D3DXVECTOR3* p = mesh.vertices;
  const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
  auto sums = std::make_unique<D3DXVECTOR3[]>(static_cast<size_t>(mesh.vertexCount));
  for (int32_t i = 0; i < mesh.vertexCount; ++i) sums[i] = zero;

  for (int32_t f = 0; f < mesh.faceCount; ++f) {
    const uint16_t a = mesh.faces[3 * f];
    const uint16_t b = mesh.faces[3 * f + 1];
    const uint16_t c = mesh.faces[3 * f + 2];
    const D3DXVECTOR3 e1 = p[c] - p[a];
    const D3DXVECTOR3 e2 = p[b] - p[a];
    D3DXVECTOR3 normal;
    D3DXVec3Cross(&normal, &e1, &e2);
    D3DXVec3Normalize(&normal, &normal);
    sums[a] += normal;
    if (b != a) sums[b] += normal;
    if (c != a && c != b) sums[c] += normal;
  }
  for (int32_t i = 0; i < mesh.vertexCount; ++i) D3DXVec3Normalize(&mesh.normals[i], &sums[i]);
}
