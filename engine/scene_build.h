// Building a scene that the reader has filled: textures, buffers, device materials,
// matrices of the meshes that never move, hierarchy depths, lights and flares.
#pragma once

class IDirect3DDevice8;
struct Scene;

// Builds everything once, after SelectCamera and before the first AnimateScene.
// textureFolder is put before every material's texture-map name ("!models\"); the
// opacity maps are named relative to the working directory. A map that cannot be
// loaded shows one "Error!!!!" message box and the build goes on without it.
// Lights go to the device at frame 0. Returns 1 in every case.
int BuildScene(IDirect3DDevice8& device, Scene& scene, const char* textureFolder);
