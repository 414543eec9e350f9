/*
 * Reads texture levels back as tightly packed 32-bit pixels. LevelPixels sizes its buffer from
 * LevelDesc, locks the level, copies it and unlocks it; a failed call is recorded as a test
 * failure without stopping the test.
 */
#include "tests/d3dx8/texture_device.h"

#include <cstring>

namespace ijltest {

std::vector<uint32_t> TextureDeviceTest::LevelPixels(IDirect3DTexture8* texture, UINT level) {
  const D3DSURFACE_DESC desc = LevelDesc(texture, level);
  std::vector<uint32_t> pixels(static_cast<size_t>(desc.Width) * desc.Height);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
  // EXPECT_EQ does not return on failure, so a null pointer has to be caught here before the copy.
  if (locked.pBits == nullptr) return {};
  for (UINT y = 0; y < desc.Height; ++y) {
    // Pitch is the distance in bytes between rows and can exceed Width·4, so rows are copied one
    // by one. The level must have a 4-byte pixel format.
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
