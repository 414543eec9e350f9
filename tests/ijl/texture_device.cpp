/*
 * Brings up a host, its window and a Direct3D 8 device for each test, and reads texture levels
 * back for comparison. The host is made current before the window and device are created, and
 * teardown undoes this in reverse.
 */
#include "tests/ijl/texture_device.h"

#include <cstring>

namespace ijltest {

void TextureDeviceTest::SetUp() {
  host_ = std::make_unique<host::OfflineHost>();
  host::SetCurrentHost(host_.get());
  if (!host_->OpenWindow({"textures", 64, 64, false})) GTEST_SKIP() << "no headless OpenGL 3.3 context here";
  d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d_, nullptr);
  D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 64;
  parameters.BackBufferHeight = 64;
  parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  parameters.BackBufferCount = 1;
  parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters.Windowed = TRUE;
  parameters.EnableAutoDepthStencil = TRUE;
  parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
  ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                               &parameters, &device_),
            D3D_OK);
}

void TextureDeviceTest::TearDown() {
  // GoogleTest calls TearDown even after SetUp skipped or failed, so either pointer may still be
  // null here.
  if (device_ != nullptr) device_->Release();
  if (d3d_ != nullptr) d3d_->Release();
  if (host_) host_->CloseWindow();
  host::SetCurrentHost(nullptr);
}

std::vector<uint32_t> TextureDeviceTest::LevelPixels(IDirect3DTexture8* texture, UINT level) {
  const D3DSURFACE_DESC desc = LevelDesc(texture, level);
  std::vector<uint32_t> pixels(static_cast<size_t>(desc.Width) * desc.Height);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
  // EXPECT_EQ does not stop the function, so a failed lock that left the pointer null ends here
  // with an empty result.
  if (locked.pBits == nullptr) return {};
  for (UINT y = 0; y < desc.Height; ++y) {
    // Copies row by row because the pitch may be larger than the width. Four bytes per pixel are
    // assumed, so the level must have a 32-bit format.
    std::memcpy(&pixels[static_cast<size_t>(y) * desc.Width], static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch,
                desc.Width * 4);
  }
  texture->UnlockRect(level);
  return pixels;
}

D3DSURFACE_DESC TextureDeviceTest::LevelDesc(IDirect3DTexture8* texture, UINT level) {
  D3DSURFACE_DESC desc{};
  EXPECT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
  return desc;
}

}  // namespace ijltest
