/*
 * Overwrites a quad's vertex buffer, either whole or in its colour field alone.
 */
#include "overlay/info_window_quads.h"

#include <cstddef>
#include <cstring>

void StoreQuadVertices(IDirect3DVertexBuffer8* quad, const ScreenVertex (&vertices)[4]) {
  if (quad == nullptr) return;
  BYTE* bytes = nullptr;
  if (quad->Lock(0, 0, &bytes, D3DLOCK_DISCARD) != D3D_OK) return;
  // The array is passed by reference, so sizeof counts all four vertices and not a pointer.
  std::memcpy(bytes, vertices, sizeof vertices);
  quad->Unlock();
}

void RecolourQuad(IDirect3DVertexBuffer8* quad, D3DCOLOR diffuse) {
  if (quad == nullptr) return;
  BYTE* bytes = nullptr;
  if (quad->Lock(0, 0, &bytes, D3DLOCK_DISCARD) != D3D_OK) return;
  for (size_t i = 0; i < 4; ++i) {
    // Writes at the colour's offset within vertex i, stepping over the neighbouring fields.
    std::memcpy(bytes + i * sizeof(ScreenVertex) + offsetof(ScreenVertex, diffuse), &diffuse, sizeof diffuse);
  }
  quad->Unlock();
}
