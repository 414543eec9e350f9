/*
 * Derives texture coordinates from the normals on the CPU, so they go stale once the mesh's matrix
 * or the view changes.
 */
#include "engine/sphere_map.h"

#include "core/vertex_formats.h"
#include "scene3ds/scene.h"

void ComputeSphereMapCoords(MeshObject& mesh, const D3DXMATRIX& view) {
  if (mesh.vertexBuffer == nullptr) return;
  D3DXMATRIX m;
  D3DXMatrixMultiply(&m, &mesh.sphereMapMatrix, &view);
  BYTE* data = nullptr;
  if (mesh.vertexBuffer->Lock(0, 0, &data, D3DLOCK_DISCARD) != D3D_OK) return;
  auto* vertices = reinterpret_cast<MeshVertex*>(data);
  for (int32_t i = 0; i < mesh.vertexCount; ++i) {
    MeshVertex& v = vertices[i];
    // Translation plays no part here. A turned normal with x = 0.5 gives u = 0.75.
    v.u = (v.nx * m._11 + v.ny * m._21 + v.nz * m._31 + 1.0f) * 0.5f;
    v.v = (v.nx * m._12 + v.ny * m._22 + v.nz * m._32 + 1.0f) * 0.5f;
  }
  mesh.vertexBuffer->Unlock();
}
