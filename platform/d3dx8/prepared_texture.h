// Texture creation from memory in two halves, for a loader that prepares pictures on
// other threads (an addition of this layer, not a D3DX call): the picture's half
// (decoding, size, colour key, mip chain, format) needs no device; the texture is then
// made from it on the device's thread. Prepare followed by Create makes what
// D3DXCreateTextureFromFileInMemoryEx (platform/d3dx8/d3dx8_tex.h) makes with the same
// arguments, and fails as it does.
#pragma once

#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3dx8/image_argb.h"

namespace d3dximage {

struct PreparedTexture {
  HRESULT result = D3DERR_INVALIDCALL;  // D3D_OK, or the failure Create returns
  UINT width = 0;
  UINT height = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  std::vector<d3dximage::ArgbImage> chain;  // level 0 first
};

// The picture's half, on any thread, one picture per call.
PreparedTexture PrepareTextureFromFileInMemory(LPCVOID srcData, UINT srcDataSize, UINT width, UINT height,
                                               UINT mipLevels, D3DFORMAT format, DWORD filter, DWORD mipFilter,
                                               D3DCOLOR colorKey);

// The texture's half, on the device's thread.
HRESULT CreateTextureFromPrepared(IDirect3DDevice8* device, PreparedTexture prepared, DWORD usage, D3DPOOL pool,
                                  IDirect3DTexture8** texture);

}  // namespace d3dximage
