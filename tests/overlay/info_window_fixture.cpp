/*
 * Builds an ellipsoid mesh on the device, hands it to the info window and drives that window one
 * frame at a time. OpenWindow comes first, then LoadWindow, then Frame or Frames; Frame keeps the
 * clock reading in nowMs_, from which Frames steps on. ContentPixels copies the rendered content
 * into memory, where RunThrough measures a shape by counting connected pixels that differ from the
 * background.
 */
#include "tests/overlay/info_window_fixture.h"

#include <cmath>
#include <cstring>

#include "overlay/info_window_object.h"

namespace info_window_test {
namespace {

// 24 × 48 cells of two triangles make 2304 faces on 25 × 49 = 1225 vertices; the content test
// expects these counts in its draw calls.
constexpr int kRings = 24;     // from pole to pole
constexpr int kSegments = 48;  // around the y axis

template <class T>
void Fill(IDirect3DDevice8* device, const std::vector<T>& items, IDirect3DVertexBuffer8** buffer) {
  const auto bytes = static_cast<UINT>(items.size() * sizeof(T));
  ASSERT_EQ(device->CreateVertexBuffer(bytes, 0, kMeshVertexFormat, D3DPOOL_MANAGED, buffer), D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ((*buffer)->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
  std::memcpy(data, items.data(), bytes);
  (*buffer)->Unlock();
}

void Fill(IDirect3DDevice8* device, const std::vector<uint16_t>& indices, IDirect3DIndexBuffer8** buffer) {
  const auto bytes = static_cast<UINT>(indices.size() * sizeof(uint16_t));
  ASSERT_EQ(device->CreateIndexBuffer(bytes, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, buffer), D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ((*buffer)->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
  std::memcpy(data, indices.data(), bytes);
  (*buffer)->Unlock();
}

}  // namespace

void InfoWindowTest::OpenWindow(UINT width, UINT height) {
  OpenScreen(width, height);
  // A failed assertion or a skip inside OpenScreen returns only from that function, so both are
  // checked here before device_ is used.
  if (IsSkipped() || HasFatalFailure()) return;

  std::vector<MeshVertex> vertices;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float theta = 3.14159265f * static_cast<float>(ring) / kRings;
    // The last segment repeats the position of the first, which closes the seam without wrapping
    // indices.
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float phi = 6.2831853f * static_cast<float>(segment) / kSegments;
      const float nx = std::sin(theta) * std::cos(phi);
      const float ny = std::cos(theta);
      const float nz = std::sin(theta) * std::sin(phi);
      vertices.push_back({kObjectRadiusXZ * nx, kObjectRadiusY * ny, kObjectRadiusXZ * nz, nx, ny, nz, 0.0f, 0.0f});
    }
  }
  std::vector<uint16_t> indices;
  for (int ring = 0; ring < kRings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      // A ring takes 49 vertices, so b lies directly below a: ring 1, segment 2 gives a = 51 and b
      // = 100, hence triangles (51, 100, 52) and (52, 100, 101).
      const auto a = static_cast<uint16_t>(ring * (kSegments + 1) + segment);
      const auto b = static_cast<uint16_t>(a + kSegments + 1);
      indices.insert(indices.end(), {a, b, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1), b,
                                     static_cast<uint16_t>(b + 1)});
    }
  }
  mesh_.vertexCount = static_cast<int32_t>(vertices.size());
  mesh_.faceCount = static_cast<int32_t>(indices.size() / 3);
  Fill(device_, vertices, &mesh_.vertexBuffer);
  Fill(device_, indices, &mesh_.indexBuffer);
  window_.SetUp(screen_, &mesh_);
}

void InfoWindowTest::LoadWindow() {
  window_.Load(screen_);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
}

void InfoWindowTest::Frame(uint32_t ms, int32_t command, float ticks) {
  nowMs_ = ms;
  host_->SetMilliseconds(ms);
  // Zero leaves window_.command as it is instead of overwriting it.
  if (command != 0) window_.command = command;
  window_.ticks = ticks;
  device_->BeginScene();
  window_.Update();
  device_->EndScene();
}

void InfoWindowTest::Frames(int count, uint32_t stepMs, float ticks) {
  // The first frame comes one step after the last reading: from 10000 with a step of 17, the
  // frames run at 10017, 10034 and so on.
  for (int i = 0; i < count; ++i) Frame(nowMs_ + stepMs, 0, ticks);
}

std::vector<uint32_t> InfoWindowTest::ContentPixels() {
  std::vector<uint32_t> pixels;
  IDirect3DSurface8* surface = nullptr;
  EXPECT_EQ(window_.contentTexture->GetSurfaceLevel(0, &surface), D3D_OK);
  EXPECT_TRUE(device_->ReadSurface(surface, pixels));
  return pixels;
}

int RunThrough(const std::vector<uint32_t>& pixels, int width, int x, int y, bool horizontal, uint32_t background) {
  const int height = static_cast<int>(pixels.size()) / width;
  // The bounds test ends a run at the picture's edge and keeps it from wrapping into the next row;
  // alpha is ignored.
  auto unlike = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height &&
           (pixels[static_cast<size_t>(py) * width + px] & 0xFFFFFF) != (background & 0xFFFFFF);
  };
  if (!unlike(x, y)) return 0;
  const int dx = horizontal ? 1 : 0;
  const int dy = horizontal ? 0 : 1;
  int run = 1;
  for (int i = 1; unlike(x - i * dx, y - i * dy); ++i) ++run;
  for (int i = 1; unlike(x + i * dx, y + i * dy); ++i) ++run;
  return run;
}

}  // namespace info_window_test
