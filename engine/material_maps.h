// A material's texture and opacity maps.
#pragma once

class IDirect3DDevice8;
class IDirect3DTexture8;
struct Material;
struct Scene;

// Queues every material's texture map of the scene for prefetching
// (core/picture_prefetch.h), in material order, ahead of LoadMaterialMaps.
void PrefetchMaterialMaps(const Scene& scene, const char* textureFolder);

// texture from textureFolder + textureFile (JPEG); opacityTexture from opacityFile
// as named (A8R8G8B8, full mip chain) with its blue channel copied into alpha. A
// map that cannot be loaded shows MessageBoxA "Error!!!!" captioned with the name it
// was read by (the texture folder and textureFile; opacityFile alone); the material
// goes on without that map.
void LoadMaterialMaps(IDirect3DDevice8& device, Material& material, const char* textureFolder);

// Every A8R8G8B8 level: alpha := blue. A level that cannot be locked shows a message
// box "Error!!!!" and keeps its alpha.
void CopyBlueToAlpha(IDirect3DTexture8& texture);
