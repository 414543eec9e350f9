// Flare lights (omni lights named "flr..."): one additive 510-pixel point sprite per
// light, textured with "point.bmp", at the light's current position.
#pragma once

class IDirect3DDevice8;
struct Scene;

// Counts the flare lights into flareCount; loads flareTexture (no message when it
// is missing) and, when there are flares, fills flareVertexBuffer.
void CreateFlares(IDirect3DDevice8& device, Scene& scene);

// Writes the current positions and draws the sprites with lighting and culling off,
// then restores culling and lighting and switches blending off. Nothing without
// flares.
void DrawFlares(IDirect3DDevice8& device, Scene& scene);
