// The device's recorded state: every render state, texture-stage state, transform,
// light, material and binding, initialised to Direct3D 8's documented defaults.
// Setters write here and mark dirty groups; the draw path applies what is dirty.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

constexpr int kRenderStateCount = 256;
constexpr int kStageCount = 4;
constexpr int kStageStateCount = 32;
constexpr int kMaxActiveLights = 8;

// Groups of GL state that a draw re-applies when dirty.
enum DirtyBit : uint32_t {
  kDirtyBlend = 1u << 0,     // blend enable, factors, operation
  kDirtyDepth = 1u << 1,     // depth test, function, writes
  kDirtyRaster = 1u << 2,    // culling, fill mode
  kDirtyShading = 1u << 3,   // anything that can change the shader key
  kDirtySamplers = 1u << 4,  // stage filters and addressing
  kDirtyTextures = 1u << 5,  // stage textures
  kDirtyViewport = 1u << 6,
  kDirtyAll = 0x7Fu,
};

// Uniform groups; each has a version that a change increases, so a program uploads
// a group only when its copy is older.
enum UniformGroup : int {
  kUniformTransforms,     // world, world 1, view, projection
  kUniformLights,         // lights, in camera space (also changes with the view)
  kUniformMaterial,       // material and global ambient
  kUniformPixel,          // texture factor, alpha reference
  kUniformViewport,       // target size for pre-transformed vertices and sprites
  kUniformPoint,          // point size, limits and scale factors
  kUniformGroupCount,
};

struct LightSlot {
  D3DLIGHT8 light{};
  bool enabled = false;
};

struct StateTable {
  std::array<DWORD, kRenderStateCount> render{};
  std::array<std::array<DWORD, kStageStateCount>, kStageCount> stage{};
  D3DMATRIX view{};
  D3DMATRIX projection{};
  D3DMATRIX world{};
  D3DMATRIX world1{};
  std::vector<LightSlot> lights;  // by light index; grows with SetLight
  D3DMATERIAL8 material{};
  std::array<IDirect3DTexture8*, kStageCount> textures{};
  DWORD fvf = 0;
  IDirect3DVertexBuffer8* stream = nullptr;
  UINT stride = 0;
  IDirect3DIndexBuffer8* indices = nullptr;
  UINT baseVertexIndex = 0;
  D3DVIEWPORT8 viewport{};

  uint32_t dirty = kDirtyAll;
  std::array<uint64_t, kUniformGroupCount> versions{};

  void Bump(UniformGroup group) { versions[group] = ++versionCounter; }
  void BumpAll();

 private:
  uint64_t versionCounter = 0;
};

// Direct3D 8's defaults; ZENABLE is TRUE only with an automatic depth buffer.
void ResetToDefaults(StateTable& table, bool autoDepthStencil, float maxPointSize);

// What a render state's change makes dirty: GL groups and one uniform group
// (kUniformGroupCount when none).
struct StateEffect {
  uint32_t dirty = 0;
  int uniformGroup = kUniformGroupCount;
};
StateEffect EffectOfRenderState(D3DRENDERSTATETYPE state);
StateEffect EffectOfStageState(D3DTEXTURESTAGESTATETYPE state);

// The render states whose DWORD holds a float's bits (fog start, end and density,
// point size, its limits and scale factors).
bool IsFloatRenderState(D3DRENDERSTATETYPE state);
float FloatFromBits(DWORD bits);
DWORD BitsFromFloat(float value);

}  // namespace d3d8
