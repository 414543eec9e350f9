// The draw path as Direct3D defines it: check the call, choose the fixed-function
// program for the recorded state, bring its uniforms and the dirty GL state up to
// date, bind the render target and the stream's vertex array, draw. The steps Draw
// marks as shortcuts change how the software rasteriser gets there, never what it
// draws; they and their reasons are in device_draw_shortcuts.cpp.
#include <algorithm>

#include "platform/d3d8/conventions.h"
#include "platform/d3d8/device_core.h"
#include "platform/d3d8/gl_convert.h"

namespace d3d8 {
namespace {

struct AttributeSpec {
  GLuint location;
  GLint size;
  GLenum type;
  GLboolean normalised;
  int offset;
};

// Fills specs from the front, leaving no gap for an absent component, and returns how many are in
// use. The fixed 5 in the array size are position, blend weight, normal, diffuse and specular.
int AttributeSpecs(const VertexLayout& layout, AttributeSpec specs[5 + kMaxTexCoordSets]) {
  int count = 0;
  specs[count++] = {kAttribPosition, layout.pretransformed ? 4 : 3, GL_FLOAT, GL_FALSE, layout.positionOffset};
  if (layout.blendWeights == 1) specs[count++] = {kAttribBlendWeight, 1, GL_FLOAT, GL_FALSE, layout.blendWeightOffset};
  if (layout.hasNormal) specs[count++] = {kAttribNormal, 3, GL_FLOAT, GL_FALSE, layout.normalOffset};
  // D3DCOLOR bytes are B, G, R, A (conventions.h, 6; gl_api.h for the attribute size).
  if (layout.hasDiffuse) {
    specs[count++] = {kAttribDiffuse, kColourAttributeSize, GL_UNSIGNED_BYTE, GL_TRUE, layout.diffuseOffset};
  }
  if (layout.hasSpecular) {
    specs[count++] = {kAttribSpecular, kColourAttributeSize, GL_UNSIGNED_BYTE, GL_TRUE, layout.specularOffset};
  }
  for (int set = 0; set < layout.texCoordSets; ++set) {
    specs[count++] = {kAttribTexCoord0 + static_cast<GLuint>(set), 2, GL_FLOAT, GL_FALSE, layout.texCoordOffset[set]};
  }
  return count;
}

// Scans the CPU copy of the 16-bit indices, without adding the base vertex. The caller must have
// checked that the range lies inside the buffer, as nothing here does.
UINT MaxIndex(const BufferStorage& indices, UINT startIndex, UINT count) {
  const auto* data = reinterpret_cast<const uint16_t*>(indices.bytes.data()) + startIndex;
  UINT maximum = 0;
  for (UINT i = 0; i < count; ++i) maximum = std::max<UINT>(maximum, data[i]);
  return maximum;
}

}  // namespace

// Vertex arrays are cached on the buffer, keyed by everything that shapes their attribute
// pointers, and found by a linear search. A new array is left bound but a found one is not, so
// callers bind the result themselves. The returned reference points into the vector and holds only
// until another entry is added.
VertexArrayEntry& DeviceCore::VertexArrayFor(BufferStorage& buffer, const VertexLayout& layout, UINT stride,
                                             bool instanced, UINT firstVertex) {
  for (VertexArrayEntry& entry : buffer.vertexArrays) {
    if (entry.fvf == state.fvf && entry.stride == stride && entry.instanced == instanced &&
        entry.firstVertex == firstVertex) {
      return entry;
    }
  }
  // The element buffer starts at 0, so the first indexed draw with this entry binds its own.
  VertexArrayEntry entry{state.fvf, stride, instanced, firstVertex, 0, 0};
  // Instanced attributes ignore the draw's first vertex, so the offset goes here.
  const size_t base = static_cast<size_t>(firstVertex) * stride;
  glGenVertexArrays(1, &entry.vertexArray);
  gl.BindVertexArray(entry.vertexArray);
  // glVertexAttribPointer records the buffer bound here, so this bind must come before the loop.
  // UploadBuffer keeps the buffer's name, so the recorded pointers stay good across new uploads.
  glBindBuffer(GL_ARRAY_BUFFER, buffer.glBuffer);
  AttributeSpec specs[5 + kMaxTexCoordSets];
  const int count = AttributeSpecs(layout, specs);
  for (int i = 0; i < count; ++i) {
    const AttributeSpec& a = specs[i];
    glEnableVertexAttribArray(a.location);
    // With stride 24, first vertex 10 and attribute offset 12, the pointer is byte 252.
    glVertexAttribPointer(a.location, a.size, a.type, a.normalised, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(base + static_cast<uintptr_t>(a.offset)));
    if (instanced) glVertexAttribDivisor(a.location, 1);
  }
  buffer.vertexArrays.push_back(entry);
  GlStateCache::CheckErrors("VertexArrayFor");
  return buffer.vertexArrays.back();
}

// Reuses the last program unless an input of the key has moved. It must run before
// ApplyDirtyState, which updates lastPoints_ and clears the dirty bits tested here. A null from
// the program cache is remembered like a program, and Draw rejects it.
FfpProgram* DeviceCore::SelectProgram(const VertexLayout& layout, bool points, SharedDiffuse sharedDiffuse) {
  const bool keyInputsChanged = (state.dirty & (kDirtyShading | kDirtyTextures)) != 0 || points != lastPoints_ ||
                                sharedDiffuse != lastKey_.sharedDiffuse;
  if (keyValid_ && !keyInputsChanged) return lastProgram_;
  FfpKey key = BuildFfpKey(state, layout, points);
  key.sharedDiffuse = sharedDiffuse;
  if (!keyValid_ || !(key == lastKey_)) {
    lastKey_ = key;
    lastProgram_ = programs.Get(key);
    keyValid_ = true;
  }
  // kDirtyTextures stays set because ApplyDirtyState has yet to bind the textures.
  state.dirty &= ~kDirtyShading;
  return lastProgram_;
}

// Uniform values live in each GL program, so one shared dirty flag could not serve them all. Each
// program keeps the version it last received: if a group goes from 4 to 5 while program A draws, A
// takes 5 at once, and B, still at 4, catches up when it is next used.
void DeviceCore::UploadStaleUniforms(FfpProgram& program) {
  for (int g = 0; g < kUniformGroupCount; ++g) {
    if ((program.usedGroups & (1u << g)) == 0 || program.uploaded[g] == state.versions[g]) continue;
    program.uploaded[g] = state.versions[g];
    UploadUniformGroup(static_cast<UniformGroup>(g), program.uniforms, state, uniformData, kMaxPointSize);
  }
}

void DeviceCore::ApplySamplers() {
  for (int s = 0; s < kStageCount; ++s) {
    const auto& ts = state.stage[s];
    const GLuint sampler = samplers_[s];
    stageMagFilter_[s] = MagFilterToGl(ts[D3DTSS_MAGFILTER]);
    stageMinFilter_[s] = MinFilterToGl(ts[D3DTSS_MINFILTER], ts[D3DTSS_MIPFILTER]);
    // 0 equals no GL filter, so ApplyMinFilters, which runs later in the same draw, sets the
    // minification filter afresh on the stages it samples.
    appliedMinFilter_[s] = 0;
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(stageMagFilter_[s]));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressToGl(ts[D3DTSS_ADDRESSU])));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressToGl(ts[D3DTSS_ADDRESSV])));
  }
}

void DeviceCore::ApplyDirtyState(bool points) {
  const auto& rs = state.render;
  // Cull and fill settings differ between points and other primitives, so a switch counts as a
  // raster change even when no render state was touched.
  if (points != lastPoints_) state.dirty |= kDirtyRaster;
  lastPoints_ = points;
  const uint32_t dirty = state.dirty;
  if (dirty == 0) return;
  if ((dirty & kDirtyBlend) != 0) {
    // Shortcut: a replacing blend is drawn unblended.
    const bool blends = rs[D3DRS_ALPHABLENDENABLE] != 0 && !BlendReplaces();
    gl.SetBlend(blends, BlendFactorToGl(rs[D3DRS_SRCBLEND]), BlendFactorToGl(rs[D3DRS_DESTBLEND]),
                BlendOpToGl(rs[D3DRS_BLENDOP]));
    const DWORD mask = rs[D3DRS_COLORWRITEENABLE];
    gl.SetColorMask((mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0, (mask & 8) != 0);
  }
  if ((dirty & kDirtyDepth) != 0) {
    // Without a depth surface, both the test and the write are off whatever the render states say.
    const bool hasDepth = targets.Depth() != nullptr;
    gl.SetDepth(hasDepth && rs[D3DRS_ZENABLE] != D3DZB_FALSE, CompareToGl(rs[D3DRS_ZFUNC]),
                hasDepth && rs[D3DRS_ZWRITEENABLE] != 0);
  }
  if ((dirty & kDirtyRaster) != 0) {
    // Points are never culled and always filled.
    gl.SetCull(points ? CullSetting{} : CullFor(rs[D3DRS_CULLMODE]));
    gl.SetPolygonMode(points ? kFillSolid : PolygonModeToGl(rs[D3DRS_FILLMODE]));
  }
  if ((dirty & kDirtyViewport) != 0) {
    const D3DVIEWPORT8& vp = state.viewport;
    gl.SetViewport(static_cast<GLint>(vp.X), static_cast<GLint>(vp.Y), static_cast<GLsizei>(vp.Width),
                   static_cast<GLsizei>(vp.Height));
    glDepthRangef(vp.MinZ, vp.MaxZ);
  }
  if ((dirty & kDirtySamplers) != 0) ApplySamplers();
  if ((dirty & kDirtyTextures) != 0) {
    for (int s = 0; s < kStageCount; ++s) {
      IDirect3DTexture8* texture = state.textures[s];
      gl.BindTexture(s, texture != nullptr ? texture->Storage().glTexture : 0);
      gl.BindSampler(s, samplers_[s]);
    }
  }
  state.dirty = 0;
}

HRESULT DeviceCore::CheckRange(const DrawRequest& r, const VertexLayout& layout, UINT vertices) const {
  const BufferStorage& stream = state.stream->Storage();
  // Counts whole vertices: 1000 bytes at stride 24 hold 41. A stride of 0 counts as none, which
  // avoids the division.
  const size_t streamVertices = state.stride > 0 ? stream.bytes.size() / state.stride : 0;
  if (state.stride < static_cast<UINT>(layout.size)) return D3DERR_INVALIDCALL;
  // In a stream of 41 vertices, 3 vertices from 38 end exactly at 41 and pass; from 39 they fail.
  if (!r.indexed) return r.startVertex + static_cast<size_t>(vertices) <= streamVertices ? D3D_OK : D3DERR_INVALIDCALL;
  if (state.indices == nullptr) return D3DERR_INVALIDCALL;
  const BufferStorage& indices = state.indices->Storage();
  // Must come before MaxIndex, which reads these indices. Six indices from start index 6 need 24
  // bytes.
  if ((r.startIndex + static_cast<size_t>(vertices)) * 2 > indices.bytes.size()) return D3DERR_INVALIDCALL;
  const size_t last = static_cast<size_t>(MaxIndex(indices, r.startIndex, vertices)) + state.baseVertexIndex;
  return last < streamVertices ? D3D_OK : D3DERR_INVALIDCALL;
}

void DeviceCore::IssueDraw(const DrawRequest& r, GLenum mode, UINT vertices, bool points) {
  BufferStorage& stream = state.stream->Storage();
  // Points start their attributes at the first vertex drawn; without base-vertex
  // draws (gl_api.h), so does an indexed draw at its base vertex.
  UINT firstVertex = 0;
  if (points) firstVertex = r.startVertex;
  if (r.indexed && !kBaseVertexDraws) firstVertex = state.baseVertexIndex;
  VertexArrayEntry& vertexArray = VertexArrayFor(stream, layout_, state.stride, points, firstVertex);
  gl.BindVertexArray(vertexArray.vertexArray);
  if (points) {
    // One quad (4-vertex strip) per point; the VAO's attributes advance per instance.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(vertices));
  } else if (r.indexed) {
    const GLuint indices = state.indices->Storage().glBuffer;
    // IssueListDraw records its own element buffer in the same field, so a vertex array used by
    // both paths is rebound when they alternate.
    if (vertexArray.elementBuffer != indices) {  // part of the VAO's state
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
      vertexArray.elementBuffer = indices;
    }
    DrawIndexed(mode, static_cast<GLsizei>(vertices), static_cast<size_t>(r.startIndex) * 2,
                static_cast<GLint>(state.baseVertexIndex));
  } else {
    glDrawArrays(mode, static_cast<GLint>(r.startVertex), static_cast<GLsizei>(vertices));
  }
}

HRESULT DeviceCore::Draw(const DrawRequest& r) {
  if (!inScene || state.stream == nullptr) return D3DERR_INVALIDCALL;
  if (layoutFvf_ != state.fvf) {
    layoutFvf_ = state.fvf;
    layout_ = DecodeVertexFormat(state.fvf);
  }
  const GLenum mode = PrimitiveToGl(r.type);
  const UINT vertices = VerticesForPrimitives(r.type, r.primitiveCount);
  const bool points = r.type == D3DPT_POINTLIST;
  if (!layout_.valid || mode == kUnsupported || (points && r.indexed)) return D3DERR_INVALIDCALL;
  // An empty draw succeeds without a range check, but only once its type and format have been
  // accepted.
  if (vertices == 0) return D3D_OK;
  if (CheckRange(r, layout_, vertices) != D3D_OK) return D3DERR_INVALIDCALL;
  // A skipped draw still reports invalid calls, and leaves the dirty state for the next draw that
  // is carried out.
  if (drawingSkipped) return D3D_OK;

  const DrawDiffuse diffuse = SharedDiffuseOf(r, vertices, points);  // shortcut
  FfpProgram* program = SelectProgram(layout_, points, diffuse.kind);
  if (program == nullptr) return D3DERR_INVALIDCALL;
  // glUniform calls write to the current program, so this comes before both uploads.
  gl.UseProgram(program->program);
  UploadDrawDiffuse(*program, diffuse);  // shortcut
  UploadStaleUniforms(*program);
  ApplyDirtyState(points);
  // Follows ApplyDirtyState, since ApplySamplers may just have reset the recorded filters, and
  // reads the key that SelectProgram stored.
  ApplyMinFilters(r, vertices, points);  // shortcut
  targets.Bind(DrawUsesDepth());         // shortcut: colour alone without depth
  if (DrawsByIndexList(points)) {
    IssueListDraw(r);
  } else {
    IssueDraw(r, mode, vertices, points);
  }
  GlStateCache::CheckErrors("Draw");
  return D3D_OK;
}

}  // namespace d3d8
