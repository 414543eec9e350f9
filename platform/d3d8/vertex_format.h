// Flexible vertex formats: where each element sits in a vertex, and the GL vertex
// attribute locations the fixed-function shader reads them from.
#pragma once

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

constexpr int kMaxTexCoordSets = 8;

// Attribute locations of the fixed-function vertex shader.
enum AttributeLocation : unsigned {
  kAttribPosition = 0,
  kAttribBlendWeight = 1,
  kAttribNormal = 2,
  kAttribDiffuse = 3,
  kAttribSpecular = 4,
  kAttribTexCoord0 = 5,  // sets 0..7 at 5..12
};

struct VertexLayout {
  bool valid = false;
  bool pretransformed = false;  // XYZRHW: x, y in target pixels, z, rhw
  int blendWeights = 0;         // XYZB1: one weight after the position
  bool hasNormal = false;
  bool hasPointSize = false;
  bool hasDiffuse = false;
  bool hasSpecular = false;
  int texCoordSets = 0;         // each two floats
  int positionOffset = 0;
  int blendWeightOffset = 0;
  int normalOffset = 0;
  int diffuseOffset = 0;
  int specularOffset = 0;
  int texCoordOffset[kMaxTexCoordSets] = {};
  int size = 0;                 // bytes of one vertex
};

// Decodes a format; `valid` is false for position types other than XYZ, XYZRHW and
// XYZB1, or texture coordinate sets that are not two floats.
VertexLayout DecodeVertexFormat(DWORD fvf);

}  // namespace d3d8
