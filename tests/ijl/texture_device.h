// A headless device for the texture loader tests: the offline host's GL context and a
// 64 × 64 windowed device. Tests skip when the machine has no headless GL.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/host/offline_host.h"

namespace ijltest {

class TextureDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Level `level` of the texture as 0xAARRGGBB, top row first (locks and unlocks it).
  std::vector<uint32_t> LevelPixels(IDirect3DTexture8* texture, UINT level);
  D3DSURFACE_DESC LevelDesc(IDirect3DTexture8* texture, UINT level);

  std::unique_ptr<host::OfflineHost> host_;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
};

}  // namespace ijltest
