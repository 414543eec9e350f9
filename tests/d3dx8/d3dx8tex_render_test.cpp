// Loaded textures drawn on the headless device: one screen pixel per texel (the quad
// offset by half a pixel so that pixel centres meet texel centres, point filtering),
// blended by source alpha over a known background.
#include <gtest/gtest.h>

#include <string>

#include "platform/d3dx8/d3dx8_tex.h"
#include "tests/ijl/image_fixture.h"
#include "tests/d3dx8/texture_device.h"

namespace {

using ijltest::NumberedPicture;
using ijltest::Picture;

constexpr uint32_t kBackground = 0xFF204060;

class D3dxTexRender : public ijltest::TextureDeviceTest {
 protected:
  // Draws the texture texel for pixel at (0, 0) and returns the back buffer.
  std::vector<uint32_t> DrawTexelForPixel(IDirect3DTexture8* texture, int width, int height) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0);
    device_->BeginScene();
    UseScreenStates();
    device_->SetTexture(0, texture);
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawScreenQuad(-0.5f, -0.5f, static_cast<float>(width) - 0.5f, static_cast<float>(height) - 0.5f, 0xFFFFFFFF);
    device_->EndScene();
    return Pixels();
  }

  // texel × alpha + background × (1 − alpha), per channel.
  void ExpectBlended(const std::vector<uint32_t>& pixels, const Picture& picture, bool opaque, const std::string& where) {
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const uint32_t texel = picture.pixels[static_cast<size_t>(y * picture.width + x)];
        const float a = opaque ? 1.0f : static_cast<float>(texel >> 24) / 255.0f;
        const auto mix = [&](int shift) {
          const float t = static_cast<float>((texel >> shift) & 0xFF);
          const float b = static_cast<float>((kBackground >> shift) & 0xFF);
          return static_cast<int>(t * a + b * (1.0f - a) + 0.5f);
        };
        const d3d8_test::Rgb got = d3d8_test::RgbOf(PixelAt(pixels, x, y));
        EXPECT_NEAR(got.r, mix(16), 2) << where << " at " << x << ", " << y;
        EXPECT_NEAR(got.g, mix(8), 2) << where << " at " << x << ", " << y;
        EXPECT_NEAR(got.b, mix(0), 2) << where << " at " << x << ", " << y;
      }
    }
  }
};

TEST_F(D3dxTexRender, TargaAlphaBlendsInBothOrigins) {
  const Picture picture = NumberedPicture(6, 5, /*withAlpha=*/true);
  for (const bool topLeft : {false, true}) {
    const std::string tga = TgaBytes(picture, {.topLeftOrigin = topLeft});
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, tga.data(), static_cast<UINT>(tga.size()), D3DX_DEFAULT,
                                                  D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                                  D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &texture),
              D3D_OK);
    ExpectBlended(DrawTexelForPixel(texture, 6, 5), picture, false, topLeft ? "top-left origin" : "bottom-left origin");
    texture->Release();
  }
}

// The JPEG pictures' arguments on a 24-bit header-only block: the screen's top row
// shows the block's last row.
TEST_F(D3dxTexRender, HeaderOnlyBlockShowsItsLastRowOnTop) {
  const Picture picture = NumberedPicture(5, 4);
  const std::string block = BmpBytes(picture, {.bitCount = 24, .fileHeader = false});  // bottom row first
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, block.data(), static_cast<UINT>(block.size()), D3DX_DEFAULT,
                                                D3DX_DEFAULT, 0, 0, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                                D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &texture),
            D3D_OK);
  ExpectBlended(DrawTexelForPixel(texture, 5, 4), picture, true, "block");
  texture->Release();
}

// A picture with alpha made into an X8R8G8B8 texture blends as opaque.
TEST_F(D3dxTexRender, AlphaPictureAsX8R8G8B8IsOpaque) {
  const Picture picture = NumberedPicture(6, 5, /*withAlpha=*/true);
  const std::string tga = TgaBytes(picture, {});
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, tga.data(), static_cast<UINT>(tga.size()), D3DX_DEFAULT,
                                                D3DX_DEFAULT, 0, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED,
                                                D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &texture),
            D3D_OK);
  ExpectBlended(DrawTexelForPixel(texture, 6, 5), picture, true, "X8R8G8B8");
  texture->Release();
}

}  // namespace
