/*
 * Gives the overlay tests a device in a known state, pictures to load, and ways to check what was
 * drawn. OpenScreen comes first, since it creates the data folder and the screen description the
 * tests work with. Tests then write pictures into the folder, draw, and either read quads and
 * textures back or compare the recorded device calls with the expected lines built here. Those
 * expected lines spell out exact arguments and order, so they must change together with the
 * drawing code.
 */
#include "tests/overlay/overlay_fixture.h"

#include <cstring>

#include "platform/d3d8/call_trace.h"
#include "platform/d3d8/resources.h"
#include "tests/ijl/image_fixture.h"
#include "tests/ijl/jpeg_fixture.h"

namespace overlay_test {

// The scales are relative to a 1024 × 768 layout: 0.0013020834 is 1/768 rounded, so 800 × 600
// gives about 0.78125 for both.
OverlayScreen DesignScreen(IDirect3DDevice8* device, UINT width, UINT height) {
  return OverlayScreen{device, width, height, static_cast<float>(width) * (1.0f / 1024.0f),
                       static_cast<float>(height) * 0.0013020834f};
}

// cwd_ is built from dir_, so dir_ must stay declared before it in the class: members are
// initialised in order of declaration.
DataFolder::DataFolder() : cwd_(dir_.path()) {}

void DataFolder::Write(const std::string& name, const std::string& bytes) const {
  std::string relative = name;
  // Lets tests use the same backslashed names the loaders receive: "!textures\pic.jpg" is written
  // as "!textures/pic.jpg".
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  dir_.Write(relative, bytes);
}

std::string FlatJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  return ijltest::EncodeJpeg(ijltest::JpegKind::YCbCr, width, height,
                             [&](int, int) { return std::vector<uint8_t>{r, g, b}; });
}

std::string QuarterOpaqueTga(int width, int height, uint32_t colour) {
  ijltest::Picture picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Halves round down, so a width of 5 makes columns 0 and 1 opaque. The OR forces full alpha
      // whatever the colour carries; the other pixels are zero in colour as well as alpha.
      const bool opaque = x < width / 2 && y < height / 2;
      picture.pixels[static_cast<size_t>(y) * width + x] = opaque ? (colour | 0xFF000000u) : 0x00000000u;
    }
  }
  return ijltest::TgaBytes(picture, ijltest::TgaOptions{});
}

void OverlayTest::OpenScreen(UINT width, UINT height) {
  OpenDevice(width, height);
  // A skip or fatal failure inside OpenDevice only returns from that call, so it has to be tested
  // for here before the device is used.
  if (IsSkipped() || HasFatalFailure()) return;
  data_ = std::make_unique<DataFolder>();
  screen_ = DesignScreen(device_, width, height);

  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  device_->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
  // Culling, depth, lighting and blending start as the opposite of what TraceBeginOverlay expects
  // and equal to what TraceEndOverlay puts back.
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  device_->SetRenderState(D3DRS_ZENABLE, TRUE);
  device_->SetRenderState(D3DRS_LIGHTING, TRUE);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
}

std::array<ScreenVertex, 4> OverlayTest::QuadVertices(IDirect3DVertexBuffer8* quad) {
  std::array<ScreenVertex, 4> vertices{};
  BYTE* bytes = nullptr;
  EXPECT_EQ(quad->Lock(0, 0, &bytes, 0), D3D_OK);
  // A failed lock is reported above and yields four zeroed vertices instead of a copy from null.
  if (bytes == nullptr) return vertices;
  std::memcpy(vertices.data(), bytes, sizeof vertices);
  quad->Unlock();
  return vertices;
}

std::vector<uint32_t> OverlayTest::TexturePixels(IDirect3DTexture8* texture) {
  D3DSURFACE_DESC desc{};
  EXPECT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  std::vector<uint32_t> pixels(static_cast<size_t>(desc.Width) * desc.Height);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  if (locked.pBits == nullptr) return {};
  for (UINT y = 0; y < desc.Height; ++y) {
    // Copies row by row because the pitch may exceed the width in bytes. The result is tightly
    // packed, so texel (x, y) is at y * Width + x. The format must have four bytes per texel.
    std::memcpy(&pixels[static_cast<size_t>(y) * desc.Width],
                static_cast<const BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch, desc.Width * 4);
  }
  texture->UnlockRect(0);
  return pixels;
}

std::string TraceSetTexture(DWORD stage, IDirect3DTexture8* texture) {
  return "SetTexture(" + std::to_string(stage) + ", " + (texture == nullptr ? "null" : texture->Storage().Name()) +
         ")";
}

std::string TraceStream(IDirect3DVertexBuffer8* quad) {
  return "SetStreamSource(0, " + quad->Storage().Name() + ", 28)";
}

// Offset and size of 0 stand for the whole buffer in Direct3D 8.
std::string TraceLock(IDirect3DVertexBuffer8* quad) { return "Lock(" + quad->Storage().Name() + ", 0, 0, 0x2000)"; }

std::string TraceUnlock(IDirect3DVertexBuffer8* quad) { return "Unlock(" + quad->Storage().Name() + ")"; }

std::vector<std::string> TraceBeginOverlay() {
  using d3d8::trace::RenderState;
  return {"SetPixelShader(0)", RenderState(D3DRS_LIGHTING, FALSE), RenderState(D3DRS_CULLMODE, D3DCULL_NONE),
          RenderState(D3DRS_ZENABLE, FALSE), RenderState(D3DRS_ALPHABLENDENABLE, TRUE)};
}

std::vector<std::string> TraceEndOverlay() {
  using d3d8::trace::RenderState;
  // The order differs from the one in TraceBeginOverlay, and the pixel shader has no line here.
  return {RenderState(D3DRS_CULLMODE, D3DCULL_CW), RenderState(D3DRS_LIGHTING, TRUE),
          RenderState(D3DRS_ALPHABLENDENABLE, FALSE), RenderState(D3DRS_ZENABLE, TRUE)};
}

std::vector<std::string> TraceDrawQuad(IDirect3DVertexBuffer8* quad) {
  // Two fan triangles share vertex 0: (0, 1, 2) and (0, 2, 3), so the four corners must run around
  // the quad's edge.
  return {"SetVertexShader(0x144)", TraceStream(quad), d3d8::trace::DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2)};
}

// Joins the parts in argument order; a single line is passed as a one-element list, and an empty
// part adds nothing.
std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace overlay_test
