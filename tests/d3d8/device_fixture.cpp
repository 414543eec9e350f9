/*
 * Sets up and tears down a device that renders without a display, and supplies the drawing and
 * pixel-reading helpers for tests built on it. OpenDevice installs a host, opens its window and
 * creates the device; TearDown undoes this. Draws go through DrawVertices, which copies the
 * vertices into a buffer and expects the draw to succeed, so a test must have called BeginScene
 * first. Pixel checks read the back buffer into a vector of 0xAARRGGBB values and index it by the
 * stored width.
 */
#include "tests/d3d8/device_fixture.h"

#include <cstdlib>
#include <cstring>

#include "tests/support/headless_present.h"

namespace d3d8_test {

D3DMATRIX IdentityMatrix() { return ScalingMatrix(1.0f, 1.0f, 1.0f); }

// Direct3D treats positions as row vectors, so the offsets belong in the fourth row, not the
// fourth column.
D3DMATRIX TranslationMatrix(float x, float y, float z) {
  D3DMATRIX m = IdentityMatrix();
  m._41 = x;
  m._42 = y;
  m._43 = z;
  return m;
}

D3DMATRIX ScalingMatrix(float x, float y, float z) {
  D3DMATRIX m{};
  m._11 = x;
  m._22 = y;
  m._33 = z;
  m._44 = 1.0f;
  return m;
}

// From the top byte down the order is alpha, red, green, blue: 0xFF123456 gives 18, 52, 86.
Rgb RgbOf(uint32_t argb) {
  return Rgb{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
             static_cast<int>(argb & 0xFF)};
}

int AlphaOf(uint32_t argb) { return static_cast<int>(argb >> 24); }

// The skip and assert macros return from this function alone. Pointers not yet created are then
// still null, which TearDown accepts.
void DeviceTest::OpenDevice(UINT width, UINT height) {
  host_ = std::make_unique<host::OfflineHost>();
  // Direct3DCreate8 takes no host argument, so the host has to be current before that call.
  host::SetCurrentHost(host_.get());
  if (!host_->OpenWindow(host::WindowDesc{"test", static_cast<int>(width), static_cast<int>(height), false})) {
#if defined(__EMSCRIPTEN__)
    FAIL() << "no WebGL 2 context in the page";  // the page is there to give one
#else
    GTEST_SKIP() << "no headless OpenGL 3.3 context (EGL surfaceless) on this machine";
#endif
  }
  d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d_, nullptr);
  D3DPRESENT_PARAMETERS p = HeadlessPresentParameters(width, height);
  ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                               &p, &device_),
            D3D_OK);
  width_ = width;
  height_ = height;
}

// Releases in the reverse order of creation, so the host with its GL context outlives the device.
// Nulling the pointers lets a second call skip the releases: a test may call this itself to open
// another device, and the framework calls it again after the test body.
void DeviceTest::TearDown() {
  if (device_ != nullptr) device_->Release();
  if (d3d_ != nullptr) d3d_->Release();
  device_ = nullptr;
  d3d_ = nullptr;
  host_.reset();
  host::SetCurrentHost(nullptr);
}

IDirect3DVertexBuffer8* DeviceTest::MakeVertexBuffer(const void* bytes, UINT length, DWORD fvf) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  EXPECT_EQ(device_->CreateVertexBuffer(length, 0, fvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
  BYTE* data = nullptr;
  // A size of 0 locks the whole buffer.
  EXPECT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
  std::memcpy(data, bytes, length);
  EXPECT_EQ(buffer->Unlock(), D3D_OK);
  return buffer;
}

IDirect3DTexture8* DeviceTest::MakeSolidTexture(UINT width, UINT height, D3DFORMAT format, uint32_t texel,
                                                D3DPOOL pool) {
  IDirect3DTexture8* texture = nullptr;
  EXPECT_EQ(device_->CreateTexture(width, height, 1, 0, format, pool, &texture), D3D_OK);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (UINT y = 0; y < height; ++y) {
    // Pitch is the distance between rows in bytes and may exceed width * 4, so the row address is
    // worked out in bytes before the cast. The texels are written as 32-bit words, so `format`
    // must have four bytes per texel.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (UINT x = 0; x < width; ++x) row[x] = texel;
  }
  EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
  return texture;
}

void DeviceTest::SetIdentityTransforms() {
  const D3DMATRIX identity = IdentityMatrix();
  device_->SetTransform(D3DTS_WORLD, &identity);
  device_->SetTransform(D3DTS_VIEW, &identity);
  device_->SetTransform(D3DTS_PROJECTION, &identity);
}

void DeviceTest::DrawVertices(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT bytes, DWORD fvf,
                              UINT stride) {
  IDirect3DVertexBuffer8* buffer = MakeVertexBuffer(vertices, bytes, fvf);
  device_->SetVertexShader(fvf);
  device_->SetStreamSource(0, buffer, stride);
  EXPECT_EQ(device_->DrawPrimitive(type, 0, count), D3D_OK);
}

void DeviceTest::UseScreenStates() {
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device_->SetRenderState(D3DRS_ZENABLE, FALSE);
}

void DeviceTest::DrawScreenQuad(float x0, float y0, float x1, float y1, D3DCOLOR diffuse) {
  // The corners run round the edge, so the fan's triangles are corners 0, 1, 2 and 0, 2, 3.
  const ScreenVertex quad[4] = {{x0, y0, 1.0f, 1.0f, diffuse, 0.0f, 0.0f},
                                {x1, y0, 1.0f, 1.0f, diffuse, 1.0f, 0.0f},
                                {x1, y1, 1.0f, 1.0f, diffuse, 1.0f, 1.0f},
                                {x0, y1, 1.0f, 1.0f, diffuse, 0.0f, 1.0f}};
  // 0x144 has to describe ScreenVertex exactly: seven 4-byte fields, a stride of 28 bytes.
  DrawVertices(D3DPT_TRIANGLEFAN, 2, quad, sizeof quad, 0x144, sizeof(ScreenVertex));
}

std::vector<uint32_t> DeviceTest::Pixels() {
  std::vector<uint32_t> pixels;
  EXPECT_TRUE(device_->ReadBackBuffer(pixels));
  return pixels;
}

int DeviceTest::CountInRow(const std::vector<uint32_t>& pixels, int y, uint32_t background) const {
  int count = 0;
  // The comparison yields 0 or 1 and covers the whole word, so a pixel that differs in alpha alone
  // is counted too.
  for (int x = 0; x < static_cast<int>(width_); ++x) count += PixelAt(pixels, x, y) != background;
  return count;
}

int DeviceTest::CountInColumn(const std::vector<uint32_t>& pixels, int x, uint32_t background) const {
  int count = 0;
  for (int y = 0; y < static_cast<int>(height_); ++y) count += PixelAt(pixels, x, y) != background;
  return count;
}

uint32_t DeviceTest::PixelAt(const std::vector<uint32_t>& pixels, int x, int y) const {
  // Rows are stored one after another: at width 128, pixel (32, 64) is element 64 * 128 + 32 =
  // 8224. There is no range check, so x and y must lie inside the target.
  return pixels[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)];
}

void DeviceTest::ExpectPixel(int x, int y, Rgb expected, int tolerance, const std::string& row) {
  // Reads back the whole buffer for one pixel; a test with many probes can call Pixels once and
  // use PixelAt. Alpha is not compared.
  const Rgb got = RgbOf(PixelAt(Pixels(), x, y));
  EXPECT_TRUE(std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
              std::abs(got.b - expected.b) <= tolerance)
      << row << ": pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
      << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b << ") within " << tolerance;
}

}  // namespace d3d8_test
