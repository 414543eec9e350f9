// What lies behind the public resource classes: GL objects, CPU copies, lock state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/gl_api.h"

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

class DeviceCore;

enum class SurfaceKind { kBackBuffer, kDepthStencil, kTextureLevel };

struct SurfaceInfo {
  SurfaceKind kind = SurfaceKind::kTextureLevel;
  D3DSURFACE_DESC desc{};
  IDirect3DTexture8* texture = nullptr;  // kTextureLevel: the owner and level
  UINT level = 0;
  GLuint renderbuffer = 0;               // kDepthStencil
  std::string name;                      // in the call trace
};

struct TextureStorage {
  DeviceCore* core = nullptr;
  unsigned id = 0;
  UINT width = 0;
  UINT height = 0;
  UINT levelCount = 0;
  DWORD usage = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  D3DPOOL pool = D3DPOOL_DEFAULT;
  GLuint glTexture = 0;
  std::vector<std::unique_ptr<IDirect3DSurface8>> surfaces;  // one per level
  // CPU copy per level, 32-bit texels top row first; empty until the level is
  // first locked, and again after each upload of a default-pool level.
  std::vector<std::vector<uint32_t>> cpuLevels;
  std::vector<bool> uploadedOnce;  // false until a whole level has gone to GL
  std::vector<RECT> lockedRects;   // the part being written, per locked level
  uint32_t lockedMask = 0;

  UINT LevelWidth(UINT level) const { return width >> level > 0 ? width >> level : 1; }
  UINT LevelHeight(UINT level) const { return height >> level > 0 ? height >> level : 1; }
  std::string Name() const { return "texture#" + std::to_string(id); }
};

// The VAO of one vertex buffer read with one format and stride.
struct VertexArrayEntry {
  DWORD fvf = 0;
  UINT stride = 0;
  bool instanced = false;  // point sprites: one instance per vertex
  UINT firstVertex = 0;  // the vertex the attribute pointers start at (device_draw.cpp)
  GLuint vertexArray = 0;
  GLuint elementBuffer = 0;  // index buffer bound in this VAO
};

struct BufferStorage {
  DeviceCore* core = nullptr;
  unsigned id = 0;
  bool isIndex = false;
  DWORD usage = 0;
  D3DPOOL pool = D3DPOOL_DEFAULT;
  DWORD fvf = 0;                      // vertex buffers
  D3DFORMAT format = D3DFMT_UNKNOWN;  // index buffers
  std::vector<uint8_t> bytes;         // the CPU copy
  GLuint glBuffer = 0;
  bool locked = false;
  std::vector<VertexArrayEntry> vertexArrays;

  std::string Name() const {
    return (isIndex ? "indexbuffer#" : "vertexbuffer#") + std::to_string(id);
  }
};

}  // namespace d3d8
