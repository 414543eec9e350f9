// Quad writes of the info window and the picture show whose vertices differ from the
// standard screen quad's (depth 0, two colours, reversed v). Each locks the whole
// buffer with D3DLOCK_DISCARD; a quad that does not exist or cannot be locked is left
// alone.
#pragma once

#include "core/screen_quad.h"

// Writes all four vertices, in the quad order top-left, top-right, bottom-right,
// bottom-left.
void StoreQuadVertices(IDirect3DVertexBuffer8* quad, const ScreenVertex (&vertices)[4]);

// Rewrites the colour of all four vertices; the other fields keep their values (the
// buffer is managed, so a discarding lock keeps its contents).
void RecolourQuad(IDirect3DVertexBuffer8* quad, D3DCOLOR diffuse);
