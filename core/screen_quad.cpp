/*
 * Fills, moves and draws rectangles given in back-buffer pixels. Full writes and moves both work
 * out the corners first and then share one step that locks the quad, edits its vertices and
 * unlocks it. A new quad needs one full write before it is moved or drawn, because a move supplies
 * positions only. Draws belong between the begin and end state calls, with the texture and blend
 * factors set by the caller.
 */
#include "core/screen_quad.h"

#include <cstring>

namespace {

// The four corners of `rect` in the quad's vertex order.
void CornerPositions(const ScreenRect& rect, float (&xy)[4][2]) {
  xy[0][0] = rect.left;
  xy[0][1] = rect.top;
  xy[1][0] = rect.right;
  xy[1][1] = rect.top;
  xy[2][0] = rect.right;
  xy[2][1] = rect.bottom;
  xy[3][0] = rect.left;
  xy[3][1] = rect.bottom;
}

// Locks the whole quad, lets `edit` change its vertices and unlocks it. A quad that
// does not exist or cannot be locked is left alone.
template <class Edit>
void EditScreenQuad(IDirect3DVertexBuffer8* quad, Edit edit) {
  if (quad == nullptr) return;
  BYTE* bytes = nullptr;
  if (quad->Lock(0, 0, &bytes, D3DLOCK_DISCARD) != D3D_OK) return;
  ScreenVertex vertices[4];
  // Copied in before the edit, so that fields the edit leaves alone go back with their old values;
  // MoveScreenQuad relies on this.
  std::memcpy(vertices, bytes, sizeof vertices);
  edit(vertices);
  std::memcpy(bytes, vertices, sizeof vertices);
  quad->Unlock();
}

}  // namespace

IDirect3DVertexBuffer8* CreateScreenQuad(IDirect3DDevice8& device) {
  IDirect3DVertexBuffer8* quad = nullptr;
  if (device.CreateVertexBuffer(kScreenQuadBytes, 0, kScreenVertexFormat, D3DPOOL_MANAGED, &quad) != D3D_OK) {
    return nullptr;
  }
  return quad;
}

void WriteScreenQuad(IDirect3DVertexBuffer8* quad, const ScreenRect& rect, D3DCOLOR diffuse) {
  static constexpr float kTexCoords[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  float xy[4][2];
  CornerPositions(rect, xy);
  EditScreenQuad(quad, [&](ScreenVertex (&vertices)[4]) {
    for (int i = 0; i < 4; ++i) {
      vertices[i] = ScreenVertex{xy[i][0], xy[i][1], 1.0f, 1.0f, diffuse, kTexCoords[i][0], kTexCoords[i][1]};
    }
  });
}

void MoveScreenQuad(IDirect3DVertexBuffer8* quad, const ScreenRect& rect) {
  float xy[4][2];
  CornerPositions(rect, xy);
  EditScreenQuad(quad, [&](ScreenVertex (&vertices)[4]) {
    for (int i = 0; i < 4; ++i) {
      vertices[i].x = xy[i][0];
      vertices[i].y = xy[i][1];
    }
  });
}

void BeginOverlayStates(IDirect3DDevice8& device) {
  // EndOverlayStates does not undo this, so a later draw that needs a pixel shader must set its
  // own.
  device.SetPixelShader(0);
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device.SetRenderState(D3DRS_ZENABLE, FALSE);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
}

void EndOverlayStates(IDirect3DDevice8& device) {
  // Fixed values, not the ones found at the start: a caller that had other states set must set
  // them again.
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  device.SetRenderState(D3DRS_LIGHTING, TRUE);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device.SetRenderState(D3DRS_ZENABLE, TRUE);
}

void DrawScreenQuad(IDirect3DDevice8& device, IDirect3DVertexBuffer8* quad) {
  device.SetVertexShader(kScreenVertexFormat);
  device.SetStreamSource(0, quad, sizeof(ScreenVertex));
  // The corners run round the rectangle, so the fan's triangles 0-1-2 and 0-2-3 meet along the
  // diagonal from corner 0 to corner 2.
  device.DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}
