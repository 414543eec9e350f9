// Index lists for the draws GL ES cannot make from state alone (gl_api.h): a draw's
// primitives as a plain list, each turned so that the vertex whose colour Direct3D's
// flat shading takes comes last, where ES takes it from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

// The vertices a draw reads: position i of the draw is vertex
// (indices != nullptr ? indices[i] : i) + offset.
struct DrawVertices {
  const uint16_t* indices = nullptr;
  uint32_t offset = 0;

  uint32_t operator[](UINT i) const { return (indices != nullptr ? indices[i] : i) + offset; }
};

// `primitives` primitives of `type` as a point, line or triangle list, in drawing
// order, each keeping its winding and with its flat-shading vertex last: the one
// desktop GL takes under the first-vertex convention (a list's or a strip's first,
// a fan triangle's second). Empty for an unknown type.
std::vector<uint32_t> FlatLastIndices(D3DPRIMITIVETYPE type, UINT primitives, DrawVertices vertices);

}  // namespace d3d8
