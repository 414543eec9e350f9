// The draws GL ES cannot make from state alone (gl_api.h): flat shading, which ES
// takes from each primitive's last vertex, and the wireframe and point fill modes,
// which ES does not have. The draw's primitives become an index list built on the
// CPU (primitive_indices.h, wireframe_lines.h) and drawn from the device's own
// element buffer.
#include <cstring>

#include "platform/d3d8/device_core.h"
#include "platform/d3d8/ffp_uniforms.h"
#include "platform/d3d8/gl_convert.h"
#include "platform/d3d8/primitive_indices.h"
#include "platform/d3d8/wireframe_lines.h"

namespace d3d8 {
namespace {

GLenum ListMode(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST:
    case D3DPT_LINESTRIP: return GL_LINES;
    default: return GL_TRIANGLES;
  }
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
  float value = 0.0f;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// x, y and w of the row vector (x, y, z, 1) times m.
ClipPoint Transformed(const D3DMATRIX& m, float x, float y, float z) {
  return ClipPoint{x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                   x * m._14 + y * m._24 + z * m._34 + m._44};
}

}  // namespace

bool DeviceCore::DrawsByIndexList(bool points) const {
  if (points) return false;
  const auto& rs = state.render;
  return (kFlatByIndices && rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT) ||
         (kFillModeByIndices && rs[D3DRS_FILLMODE] != D3DFILL_SOLID);
}

ClipPoint DeviceCore::ClipPositionOf(uint32_t vertex) {
  const std::vector<uint8_t>& bytes = state.stream->Storage().bytes;
  const size_t at = static_cast<size_t>(vertex) * state.stride + static_cast<size_t>(layout_.positionOffset);
  const float x = FloatAt(bytes, at);
  const float y = FloatAt(bytes, at + 4);
  if (layout_.pretransformed) return ClipPoint{x, -y, 1.0f};  // screen pixels, y down
  const float z = FloatAt(bytes, at + 8);
  const DerivedTransforms& t = uniformData.Transforms(state);
  // The vertex shader's camera position, blended as it blends (ffp_glsl_vertex.cpp).
  D3DMATRIX worldView = t.worldView0;
  if (layout_.blendWeights == 1 && state.render[D3DRS_VERTEXBLEND] == D3DVBF_1WEIGHTS) {
    const float w = FloatAt(bytes, static_cast<size_t>(vertex) * state.stride +
                                       static_cast<size_t>(layout_.blendWeightOffset));
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) worldView.m[r][c] = w * t.worldView0.m[r][c] + (1.0f - w) * t.worldView1.m[r][c];
    }
  }
  return Transformed(Multiply(worldView, state.projection), x, y, z);
}

void DeviceCore::IssueListDraw(const DrawRequest& r) {
  DrawVertices source{nullptr, r.startVertex};
  if (r.indexed) {
    source.indices = reinterpret_cast<const uint16_t*>(state.indices->Storage().bytes.data()) + r.startIndex;
    source.offset = state.baseVertexIndex;
  }
  std::vector<uint32_t> list = FlatLastIndices(r.type, r.primitiveCount, source);
  GLenum mode = ListMode(r.type);
  const DWORD fill = state.render[D3DRS_FILLMODE];
  if (mode == GL_TRIANGLES && fill == D3DFILL_WIREFRAME) {
    list = WireframeLines(list, state.render[D3DRS_CULLMODE], [this](uint32_t v) { return ClipPositionOf(v); });
    mode = GL_LINES;
  } else if (mode == GL_TRIANGLES && fill == D3DFILL_POINT) {
    mode = GL_POINTS;
  }
  if (list.empty()) return;

  VertexArrayEntry& vertexArray = VertexArrayFor(state.stream->Storage(), layout_, state.stride, false, 0);
  gl.BindVertexArray(vertexArray.vertexArray);
  if (listIndices_ == 0) glGenBuffers(1, &listIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, listIndices_);
  vertexArray.elementBuffer = listIndices_;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(uint32_t)), list.data(),
               GL_STREAM_DRAW);
  glDrawElements(mode, static_cast<GLsizei>(list.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace d3d8
