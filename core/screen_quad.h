// The screen quad every overlay draws with: four pre-transformed vertices in a
// managed vertex buffer of their own, rewritten in place, and the render states set
// around overlay draws.
//
// A quad's vertices are always in the order top-left, top-right, bottom-right,
// bottom-left, with texture coordinates (0,0), (1,0), (1,1), (0,1). JPEG textures
// hold their picture upside down, so a JPEG shown through such a quad shows its
// bottom row at the top.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"

// D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1; 28 bytes.
struct ScreenVertex {
  float x;        // back-buffer pixels, 0 = left edge
  float y;        // 0 = top edge
  float z;        // always 1.0
  float rhw;      // always 1.0
  D3DCOLOR diffuse;
  float u;
  float v;
};
static_assert(sizeof(ScreenVertex) == 28);

inline constexpr DWORD kScreenVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
inline constexpr UINT kScreenQuadBytes = 4 * sizeof(ScreenVertex);

// A quad's corners in back-buffer pixels.
struct ScreenRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// The rectangle with top-left corner (x, y) and the given size.
inline ScreenRect RectAt(float x, float y, float width, float height) { return {x, y, x + width, y + height}; }

// Opaque grey: red = green = blue = level (0..255). Modulated with a texture on
// stage 0 it scales the picture towards black.
inline D3DCOLOR GreyLevelColour(int32_t level) {
  const auto l = static_cast<D3DCOLOR>(level);
  return 0xFF000000u | l * 0x10000u | l * 0x100u | l;
}

// A managed buffer of four ScreenVertex, contents undefined until written; null when
// the device cannot make one.
IDirect3DVertexBuffer8* CreateScreenQuad(IDirect3DDevice8& device);

// Writes every field of the four vertices: the corners of `rect`, z = rhw = 1.0,
// `diffuse` and the standard texture coordinates.
void WriteScreenQuad(IDirect3DVertexBuffer8* quad, const ScreenRect& rect, D3DCOLOR diffuse);

// Rewrites the positions only; the other fields keep the values of the last full
// write (the buffer is managed, so a discarding lock keeps its contents).
void MoveScreenQuad(IDirect3DVertexBuffer8* quad, const ScreenRect& rect);

// The set-up half of the overlay state convention: fixed-function pixels, no
// lighting, no culling, no depth test, blending on. The blend factors are the
// caller's.
void BeginOverlayStates(IDirect3DDevice8& device);

// The restore half: back to the device defaults of culling clockwise triangles,
// lighting on, blending off, depth test on.
void EndOverlayStates(IDirect3DDevice8& device);

// One triangle fan of two triangles from the quad, with the screen vertex format.
void DrawScreenQuad(IDirect3DDevice8& device, IDirect3DVertexBuffer8* quad);
