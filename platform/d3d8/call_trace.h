// The call trace: while switched on, the device records one line per call that
// changes state, draws, clears, switches targets, creates or locks a resource, or
// begins, ends or presents a frame, in call order. Redundant calls are recorded too:
// the trace shows what the program asked for, not what reached GL.
//
// Line format (the functions below make exactly these strings, so tests can build
// expected sequences):
//   SetRenderState(D3DRS_ZWRITEENABLE, 1)       values in decimal, except
//   SetRenderState(D3DRS_AMBIENT, 0xFF303030)   colour states in hex, and
//   SetRenderState(D3DRS_POINTSIZE, 510)        float states as the float (%g)
//   SetTextureStageState(0, D3DTSS_COLOROP, 4)
//   SetTransform(D3DTS_WORLD, [1 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1])
//   SetTexture(0, texture#3)   SetTexture(0, null)
//   SetStreamSource(0, vertexbuffer#2, 28)   SetIndices(indexbuffer#1, 0)
//   SetVertexShader(0x144)   SetPixelShader(0)
//   DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2)
//   DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 24, 0, 12)
//   Clear(0, null, 0x3, 0xFF000000, 1, 0)   BeginScene()   EndScene()   Present()
//   SetRenderTarget(texture#5.level0, depthstencil)
// Resources are named by kind and a number counted per device from 1.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

const char* RenderStateName(D3DRENDERSTATETYPE state);  // "D3DRS_ZENABLE", or null
const char* StageStateName(D3DTEXTURESTAGESTATETYPE type);
const char* TransformName(D3DTRANSFORMSTATETYPE type);
const char* PrimitiveName(D3DPRIMITIVETYPE type);

namespace trace {
std::string RenderState(D3DRENDERSTATETYPE state, DWORD value);
std::string TextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
std::string Transform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix);
std::string Light(DWORD index, const D3DLIGHT8& light);
std::string LightEnable(DWORD index, BOOL enable);
std::string Material(const D3DMATERIAL8& material);
std::string DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
std::string DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                                 UINT primitiveCount);
std::string Hex(DWORD value);  // "0x144"
}  // namespace trace

class CallTrace {
 public:
  bool On() const { return on_; }
  void Enable(bool on) { on_ = on; }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  bool on_ = false;
  std::vector<std::string> lines_;
};

}  // namespace d3d8
