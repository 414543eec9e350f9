// Drawing a built and animated scene: opaque meshes, transparent meshes (blended,
// opacity maps alpha-tested on stage 1), particles, then the flares as additive
// point sprites.
#pragma once

class IDirect3DDevice8;
struct MeshObject;
struct Scene;

// Relies on the frame's blend factors ONE, ZERO for the opaque pass; leaves
// D3DRS_SRCBLEND and D3DRS_DESTBLEND both D3DBLEND_ONE, alpha blending off, lighting
// on and clockwise culling. Stage-0 alpha states are inherited from what was drawn
// before; an opacity-mapped mesh leaves its stage set-up and depth writes on.
void RenderScene(IDirect3DDevice8& device, Scene& scene);

// The mesh's buffers as an indexed triangle list.
void DrawMesh(IDirect3DDevice8& device, const MeshObject& mesh);
