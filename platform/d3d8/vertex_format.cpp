/*
 * Turns a vertex format code into byte offsets by walking the elements in their fixed memory order
 * (position, normal, point size, diffuse, specular, texture coordinates) with one running offset.
 */
#include "platform/d3d8/vertex_format.h"

namespace d3d8 {

VertexLayout DecodeVertexFormat(DWORD fvf) {
  VertexLayout layout;
  int offset = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      offset = 12;
      break;
    case D3DFVF_XYZRHW:
      layout.pretransformed = true;
      offset = 16;
      break;
    case D3DFVF_XYZB1:
      layout.blendWeights = 1;
      layout.blendWeightOffset = 12;
      offset = 16;
      break;
    default:
      return layout;
  }
  // Texture coordinate sizes other than two floats (D3DFVF_TEXCOORDSIZE bits above
  // bit 16) and unknown bits are not supported.
  if ((fvf & 0xFFFF0000u) != 0 || (fvf & 0x1000u) != 0) return layout;
  if ((fvf & D3DFVF_NORMAL) != 0) {
    layout.hasNormal = true;
    layout.normalOffset = offset;
    offset += 12;
  }
  if ((fvf & D3DFVF_PSIZE) != 0) {
    layout.hasPointSize = true;
    offset += 4;
  }
  if ((fvf & D3DFVF_DIFFUSE) != 0) {
    layout.hasDiffuse = true;
    layout.diffuseOffset = offset;
    offset += 4;
  }
  if ((fvf & D3DFVF_SPECULAR) != 0) {
    layout.hasSpecular = true;
    layout.specularOffset = offset;
    offset += 4;
  }
  layout.texCoordSets = static_cast<int>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  // Has to come before the loop: the count field can hold up to 15, and texCoordOffset has 8
  // entries.
  if (layout.texCoordSets > kMaxTexCoordSets) return layout;
  for (int set = 0; set < layout.texCoordSets; ++set) {
    layout.texCoordOffset[set] = offset;
    offset += 8;
  }
  // The early returns leave valid false and size 0, even with other fields filled. XYZRHW with
  // diffuse and one coordinate set gives offsets 16 and 20 and size 28.
  layout.size = offset;
  layout.valid = true;
  return layout;
}

}  // namespace d3d8
