#include "platform/d3d8/primitive_indices.h"

namespace d3d8 {

std::vector<uint32_t> FlatLastIndices(D3DPRIMITIVETYPE type, UINT primitives, DrawVertices v) {
  std::vector<uint32_t> out;
  switch (type) {
    case D3DPT_POINTLIST:
      for (UINT i = 0; i < primitives; ++i) out.push_back(v[i]);
      break;
    case D3DPT_LINELIST:  // (a, b) drawn as (b, a)
      for (UINT i = 0; i < primitives; ++i) out.insert(out.end(), {v[2 * i + 1], v[2 * i]});
      break;
    case D3DPT_LINESTRIP:
      for (UINT i = 0; i < primitives; ++i) out.insert(out.end(), {v[i + 1], v[i]});
      break;
    case D3DPT_TRIANGLELIST:  // (a, b, c) turned to (b, c, a): same winding, a last
      for (UINT i = 0; i < primitives; ++i) out.insert(out.end(), {v[3 * i + 1], v[3 * i + 2], v[3 * i]});
      break;
    case D3DPT_TRIANGLESTRIP:
      // Triangle i is (i, i+1, i+2), its odd ones drawn (i+1, i, i+2) to keep the
      // strip's winding; vertex i gives the flat colour.
      for (UINT i = 0; i < primitives; ++i) {
        if (i % 2 == 0) {
          out.insert(out.end(), {v[i + 1], v[i + 2], v[i]});
        } else {
          out.insert(out.end(), {v[i + 2], v[i + 1], v[i]});
        }
      }
      break;
    case D3DPT_TRIANGLEFAN:  // triangle i is (0, i+1, i+2); vertex i+1 gives the flat colour
      for (UINT i = 0; i < primitives; ++i) out.insert(out.end(), {v[i + 2], v[0], v[i + 1]});
      break;
    default: break;
  }
  return out;
}

}  // namespace d3d8
