// The device's inside: the state table, the GL state shadow, the program cache, the
// render targets, the resources it made and the call trace, plus the draw path
// that turns recorded state into GL. The public IDirect3DDevice8 methods record
// into it; Draw applies what is dirty and issues the GL draw.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/call_trace.h"
#include "platform/d3d8/ffp_program.h"
#include "platform/d3d8/frame_pacing.h"
#include "platform/d3d8/gl_state_cache.h"
#include "platform/d3d8/render_targets.h"
#include "platform/d3d8/resources.h"
#include "platform/d3d8/state_table.h"
#include "platform/d3d8/vertex_format.h"
#include "platform/d3d8/wireframe_lines.h"

namespace d3d8 {

// The layer's limits, reported in the caps.
constexpr float kMaxPointSize = 8192.0f;
constexpr UINT kMaxTextureSize = 4096;

struct ScreenDraw;

struct DrawRequest {
  D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
  UINT primitiveCount = 0;
  bool indexed = false;
  UINT startVertex = 0;  // DrawPrimitive
  UINT startIndex = 0;   // DrawIndexedPrimitive
  UINT minIndex = 0;
  UINT vertexCount = 0;
};

// A draw's diffuse colour when all its vertices share it.
struct DrawDiffuse {
  SharedDiffuse kind = kDiffuseInterpolated;
  D3DCOLOR colour = 0;
};

class DeviceCore {
 public:
  explicit DeviceCore(const D3DPRESENT_PARAMETERS& parameters);
  ~DeviceCore();
  DeviceCore(const DeviceCore&) = delete;
  DeviceCore& operator=(const DeviceCore&) = delete;

  // Adds a line to the call trace; `make` runs only while the trace is on.
  template <class MakeLine>
  void Trace(MakeLine&& make) {
    if (trace.On()) trace.Add(make());
  }

  HRESULT Draw(const DrawRequest& request);
  void UploadTextureLevel(TextureStorage& texture, UINT level);
  // The level's texels from GL into its CPU copy.
  void ReadTextureLevel(TextureStorage& texture, UINT level);
  void UploadBuffer(BufferStorage& buffer);
  void DestroyTexture(IDirect3DTexture8* texture);
  // The viewport becomes the whole current colour target.
  void ResetViewport();

  D3DPRESENT_PARAMETERS parameters{};
  StateTable state;
  GlStateCache gl;
  ProgramCache programs;
  FfpUniformData uniformData;
  RenderTargets targets;
  CallTrace trace;
  FramePacer pacer;
  bool inScene = false;
  bool drawingSkipped = false;  // draws and clears checked but not drawn (SkipDrawing)

  std::vector<std::unique_ptr<IDirect3DTexture8>> textures;
  std::vector<std::unique_ptr<IDirect3DVertexBuffer8>> vertexBuffers;
  std::vector<std::unique_ptr<IDirect3DIndexBuffer8>> indexBuffers;
  unsigned texturesMade = 0;
  unsigned vertexBuffersMade = 0;
  unsigned indexBuffersMade = 0;

 private:
  // The draw as Direct3D defines it (device_draw.cpp).
  HRESULT CheckRange(const DrawRequest& request, const VertexLayout& layout, UINT vertices) const;
  FfpProgram* SelectProgram(const VertexLayout& layout, bool points, SharedDiffuse sharedDiffuse);
  void UploadStaleUniforms(FfpProgram& program);
  void ApplyDirtyState(bool points);
  void ApplySamplers();
  VertexArrayEntry& VertexArrayFor(BufferStorage& buffer, const VertexLayout& layout, UINT stride, bool instanced,
                                   UINT firstVertex);
  void IssueDraw(const DrawRequest& request, GLenum mode, UINT vertices, bool points);

  // Draws from an index list made on the CPU, where GL ES lacks the state to draw
  // them as they are (device_draw_lists.cpp).
  bool DrawsByIndexList(bool points) const;
  ClipPoint ClipPositionOf(uint32_t vertex);
  void IssueListDraw(const DrawRequest& request);

  // The shortcuts for the software rasteriser, with their reasons
  // (device_draw_shortcuts.cpp).
  DrawDiffuse SharedDiffuseOf(const DrawRequest& request, UINT vertices, bool points) const;
  void UploadDrawDiffuse(FfpProgram& program, const DrawDiffuse& diffuse);
  bool BlendReplaces() const;
  void ApplyMinFilters(const DrawRequest& request, UINT vertices, bool points);
  bool DrawOnlyMagnifies(const DrawRequest& request, UINT vertices, bool points, int stage) const;
  bool DrawUsesDepth() const;
  // The draw's pre-transformed vertices, when it is a small non-indexed draw of them.
  bool ExaminedScreenDraw(const DrawRequest& request, UINT vertices, ScreenDraw& draw) const;

  std::array<GLuint, kStageCount> samplers_{};
  std::array<GLenum, kStageCount> stageMagFilter_{};
  std::array<GLenum, kStageCount> stageMinFilter_{};    // as the stage's filters give it
  std::array<GLenum, kStageCount> appliedMinFilter_{};  // on the sampler now; 0 unknown
  DWORD layoutFvf_ = ~0u;
  VertexLayout layout_;
  bool keyValid_ = false;
  bool lastPoints_ = false;
  FfpKey lastKey_;
  FfpProgram* lastProgram_ = nullptr;
  GLuint listIndices_ = 0;  // the element buffer of IssueListDraw, made on its first draw
};

}  // namespace d3d8

namespace d3d8 {
// The capabilities the layer reports (the same for every adapter and device type).
D3DCAPS8 LayerCaps();
}  // namespace d3d8
