// A headless device for render tests: an offline host with its own EGL context
// (one per test process), a W × H device, and helpers to draw and probe pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/host/offline_host.h"

namespace d3d8_test {

struct ScreenVertex {  // D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1 (0x144)
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct ColourVertex {  // D3DFVF_XYZ | D3DFVF_DIFFUSE (0x042)
  float x, y, z;
  D3DCOLOR diffuse;
};

D3DMATRIX IdentityMatrix();
D3DMATRIX TranslationMatrix(float x, float y, float z);
D3DMATRIX ScalingMatrix(float x, float y, float z);

Rgb RgbOf(uint32_t argb);

// Names parameterised rows "Row0", "Row1", ...; the failure messages name the row.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& param) {
  return "Row" + std::to_string(param.index);
}
int AlphaOf(uint32_t argb);

class DeviceTest : public ::testing::Test {
 protected:
  // Creates the host, the context and a device of width × height (with automatic
  // depth); skips the test when no headless context can be made.
  void OpenDevice(UINT width, UINT height);
  void SetUp() override { OpenDevice(128, 128); }
  void TearDown() override;

  // A managed vertex buffer holding `bytes`.
  IDirect3DVertexBuffer8* MakeVertexBuffer(const void* bytes, UINT length, DWORD fvf);
  // A texture of one level filled with `texel` (0xAARRGGBB).
  IDirect3DTexture8* MakeSolidTexture(UINT width, UINT height, D3DFORMAT format, uint32_t texel,
                                      D3DPOOL pool = D3DPOOL_MANAGED);
  // World, view and projection all identity: world x, y in −1..1 span the target
  // (y up) and z 0..1 is depth.
  void SetIdentityTransforms();
  // Overlay states: no lighting, no culling, no depth.
  void UseScreenStates();
  // Draws `count` primitives of `type` from vertices of format `fvf`.
  void DrawVertices(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT bytes, DWORD fvf, UINT stride);
  // Draws a pre-transformed quad (a fan of two triangles) from (x0, y0) to (x1, y1).
  void DrawScreenQuad(float x0, float y0, float x1, float y1, D3DCOLOR diffuse);

  // The back buffer as drawn so far.
  std::vector<uint32_t> Pixels();
  // Pixels whose colour differs from `background` in row y (or column x).
  int CountInRow(const std::vector<uint32_t>& pixels, int y, uint32_t background) const;
  int CountInColumn(const std::vector<uint32_t>& pixels, int x, uint32_t background) const;
  uint32_t PixelAt(const std::vector<uint32_t>& pixels, int x, int y) const;
  // Expects the back buffer pixel (x, y) within `tolerance` of `expected` per channel.
  void ExpectPixel(int x, int y, Rgb expected, int tolerance, const std::string& row);

  std::unique_ptr<host::OfflineHost> host_;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  UINT width_ = 0;
  UINT height_ = 0;
};

}  // namespace d3d8_test
