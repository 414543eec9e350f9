/*
 * Converts a mesh's vertices into ones that carry a blend weight, so that two world matrices can
 * morph the object between a sphere and its own shape. BuildBlendedObject copies the source
 * vertices out, then fills a new buffer through BlendVertex. The mesh's own buffer is left
 * unchanged, and vertex order is kept, so the mesh's indices still fit.
 */
#include "overlay/info_window_object.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "scene3ds/scene.h"

BlendedVertex BlendVertex(const MeshVertex& vertex) {
  const float x = kObjectEnlargement * vertex.x;
  const float y = kObjectEnlargement * vertex.y;
  const float z = kObjectEnlargement * vertex.z;
  const float length = std::sqrt(x * x + y * y + z * z);
  // A vertex at the centre stays there under both matrices; weight 1 keeps it
  // there without dividing by zero.
  const float weight = length == 0.0f ? 1.0f : kObjectSphereRadius / length;
  // With a radius of 70, a vertex at length 140 gets weight 0.5: it lies at 70 when the second
  // matrix scales by 0 and at 140 when it scales by 1.
  return BlendedVertex{x, y, z, weight, vertex.nx, vertex.ny, vertex.nz, vertex.u, vertex.v};
}

IDirect3DVertexBuffer8* BuildBlendedObject(IDirect3DDevice8& device, const MeshObject& object) {
  // Rejecting negative counts here matters because the cast below would turn them into huge sizes.
  if (object.vertexBuffer == nullptr || object.vertexCount <= 0) return nullptr;
  const auto count = static_cast<size_t>(object.vertexCount);

  std::vector<MeshVertex> source(count);
  BYTE* bytes = nullptr;
  // Locking exactly vertexCount vertices fails on a buffer shorter than that.
  const auto sourceBytes = static_cast<UINT>(count * sizeof(MeshVertex));
  if (object.vertexBuffer->Lock(0, sourceBytes, &bytes, D3DLOCK_READONLY) != D3D_OK) return nullptr;
  std::memcpy(source.data(), bytes, count * sizeof(MeshVertex));
  object.vertexBuffer->Unlock();

  IDirect3DVertexBuffer8* blended = nullptr;
  if (device.CreateVertexBuffer(static_cast<UINT>(count * sizeof(BlendedVertex)), 0, kBlendedVertexFormat,
                                D3DPOOL_MANAGED, &blended) != D3D_OK) {
    return nullptr;
  }
  if (blended->Lock(0, 0, &bytes, D3DLOCK_DISCARD) != D3D_OK) return nullptr;
  for (size_t i = 0; i < count; ++i) {
    const BlendedVertex vertex = BlendVertex(source[i]);
    std::memcpy(bytes + i * sizeof(BlendedVertex), &vertex, sizeof vertex);
  }
  blended->Unlock();
  return blended;
}
