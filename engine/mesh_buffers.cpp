/*
 * Copies a mesh's arrays into the device buffers it is drawn from. The normals are read here, so
 * they have to be computed beforehand.
 */
#include <cstring>

#include "core/vertex_formats.h"
#include "engine/mesh_geometry.h"
#include "scene3ds/scene.h"

void CreateMeshBuffers(IDirect3DDevice8& device, MeshObject& mesh) {
  if (mesh.vertexCount <= 0) return;
  const UINT vertexBytes = static_cast<UINT>(mesh.vertexCount) * sizeof(MeshVertex);
  device.CreateVertexBuffer(vertexBytes, 0, kMeshVertexFormat, D3DPOOL_MANAGED, &mesh.vertexBuffer);
  BYTE* data = nullptr;
  if (mesh.vertexBuffer != nullptr && mesh.vertexBuffer->Lock(0, 0, &data, D3DLOCK_DISCARD) == D3D_OK) {
    auto* vertices = reinterpret_cast<MeshVertex*>(data);
    for (int32_t i = 0; i < mesh.vertexCount; ++i) {
      // Relative to the pivot: a vertex at x = 12 with the pivot at x = 10 is stored as 2.
      const D3DXVECTOR3 position = mesh.vertices[i] - mesh.pivot;
      const D3DXVECTOR3& normal = mesh.normals[i];
      vertices[i] = MeshVertex{position.x, position.y, position.z, normal.x,
                               normal.y,   normal.z,   mesh.texCoords[i][0], mesh.texCoords[i][1]};
    }
    mesh.vertexBuffer->Unlock();
  }

  if (mesh.faceCount <= 0) return;
  // Three 2-byte indices per face, so 100 faces take 600 bytes. The faces are copied as they lie
  // in memory, which requires them to be packed 16-bit triples.
  const UINT indexBytes = static_cast<UINT>(mesh.faceCount) * 3 * sizeof(uint16_t);
  device.CreateIndexBuffer(indexBytes, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &mesh.indexBuffer);
  if (mesh.indexBuffer != nullptr && mesh.indexBuffer->Lock(0, indexBytes, &data, D3DLOCK_DISCARD) == D3D_OK) {
    std::memcpy(data, mesh.faces, indexBytes);
    mesh.indexBuffer->Unlock();
  }
}
