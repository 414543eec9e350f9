// The fixed-function emulation is one GLSL program per shader key: the key holds
// what changes the program's structure (vertex input, lighting and light types,
// colour sources, texture stage operations and arguments, alpha test, vertex
// blending, point sprites, flat shading, a screen draw's one diffuse colour);
// numbers (matrices, lights, material, texture factor, alpha reference, point
// sizes, that colour) are uniforms. Programs are cached by key, so a frame switches
// between a handful of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/d3d8/state_table.h"
#include "platform/d3d8/vertex_format.h"

namespace d3d8 {

struct StageKey {
  uint8_t colorOp = 0;  // D3DTOP_*; DISABLE ends the cascade
  uint8_t colorArg1 = 0;
  uint8_t colorArg2 = 0;
  uint8_t alphaOp = 0;
  uint8_t alphaArg1 = 0;
  uint8_t alphaArg2 = 0;
  uint8_t texCoordSet = 0;  // 0xFF: the vertex lacks that set (reads 0, 0)
  uint8_t hasTexture = 0;   // 0: none, 1: a texture, kOpaqueTexture: one whose alpha the shader sets to 1
};

// An X8R8G8B8 texture where GL cannot swizzle its alpha to one (gl_api.h).
constexpr uint8_t kOpaqueTexture = 2;

// How a screen draw whose vertices share one diffuse colour reads it.
enum SharedDiffuse : uint8_t { kDiffuseInterpolated = 0, kDiffuseUniform = 1, kDiffuseWhite = 2 };

// Colour source of a lit material colour.
enum ColorSource : uint8_t { kSourceMaterial = 0, kSourceDiffuse = 1, kSourceSpecular = 2 };

// Only bytes, so the key compares and hashes as raw memory.
struct FfpKey {
  uint8_t pretransformed = 0;
  uint8_t blendWeight = 0;
  uint8_t hasNormal = 0;
  uint8_t hasDiffuse = 0;
  uint8_t hasSpecular = 0;
  uint8_t lighting = 0;
  uint8_t lightCount = 0;
  uint8_t lightTypes[kMaxActiveLights] = {};
  uint8_t diffuseSource = 0;
  uint8_t ambientSource = 0;
  uint8_t specularSource = 0;
  uint8_t emissiveSource = 0;
  uint8_t localViewer = 0;
  uint8_t normalizeNormals = 0;
  uint8_t specularEnable = 0;
  uint8_t points = 0;         // a point list, drawn as one quad per point
  uint8_t spriteCoords = 0;   // POINTSPRITEENABLE: texture coordinates span the quad
  uint8_t pointScale = 0;
  uint8_t flat = 0;
  uint8_t sharedDiffuse = 0;  // a screen draw's one diffuse colour (SharedDiffuse), not interpolated
  uint8_t alphaTest = 0;
  uint8_t alphaFunc = 0;
  StageKey stages[kStageCount] = {};

  bool operator==(const FfpKey& other) const;
};

struct FfpKeyHash {
  size_t operator()(const FfpKey& key) const;
};

// The active lights in index order (at most kMaxActiveLights).
int CollectActiveLights(const StateTable& state, const LightSlot* active[kMaxActiveLights]);

FfpKey BuildFfpKey(const StateTable& state, const VertexLayout& layout, bool points);

}  // namespace d3d8
