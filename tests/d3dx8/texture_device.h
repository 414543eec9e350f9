// The texture loader tests' device: the Direct3D test fixture's headless device, with
// helpers that read texture levels back.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/d3d8/device_fixture.h"

namespace ijltest {

class TextureDeviceTest : public d3d8_test::DeviceTest {
 protected:
  void SetUp() override { OpenDevice(64, 64); }

  // Level `level` of the texture as 0xAARRGGBB, top row first (locks and unlocks it).
  std::vector<uint32_t> LevelPixels(IDirect3DTexture8* texture, UINT level);
  D3DSURFACE_DESC LevelDesc(IDirect3DTexture8* texture, UINT level);
};

}  // namespace ijltest
