// The demo disk's main scene through the engine: every map loads, the turntable is
// found, and a frame shows the record's label and the flares where the camera puts
// them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene_engine.h"
#include "tests/engine/demo_scene.h"

namespace {

class EngineDemo : public ::testing::Test {
 protected:
  // The display's size: flare sprites keep 510 pixels at any size and write depth over
  // their whole square, so on a smaller screen the nearer flare hides the other one.
  void SetUp() override {
    if (!demo_.Open(1024, 768)) GTEST_SKIP() << demo_.error();
  }

  // Where the current camera shows a world point, in pixels.
  std::pair<int, int> OnScreen(const D3DXVECTOR3& world) {
    D3DXMATRIX view, projection, both;
    demo_.device().GetTransform(D3DTS_VIEW, &view);
    demo_.device().GetTransform(D3DTS_PROJECTION, &projection);
    D3DXMatrixMultiply(&both, &view, &projection);
    D3DXVECTOR3 ndc;
    D3DXVec3TransformCoord(&ndc, &world, &both);
    return {static_cast<int>((ndc.x + 1.0f) * 0.5f * static_cast<float>(demo_.width())),
            static_cast<int>((1.0f - ndc.y) * 0.5f * static_cast<float>(demo_.height()))};
  }

  uint32_t PixelAt(const std::vector<uint32_t>& pixels, std::pair<int, int> at) {
    EXPECT_TRUE(at.first >= 0 && at.second >= 0 && at.first < static_cast<int>(demo_.width()) &&
                at.second < static_cast<int>(demo_.height()))
        << "(" << at.first << ", " << at.second << ") is off screen";
    return pixels[static_cast<size_t>(at.second) * demo_.width() + static_cast<size_t>(at.first)];
  }

  enginedemo::DemoScene demo_;
};

TEST_F(EngineDemo, EveryMapLoadsAndTheTurntableIsFound) {
  EXPECT_TRUE(demo_.messages().empty()) << demo_.messages().front();
  ASSERT_NE(demo_.turntable().record, nullptr);
  ASSERT_NE(demo_.turntable().tonearm, nullptr);
  EXPECT_GT(demo_.scene().flareCount, 0);
  for (const Material* m = demo_.scene().materials; m != nullptr; m = m->next) {
    if (m->textureFile != nullptr) {
      EXPECT_NE(m->texture, nullptr) << m->name;
    }
    if (m->hasOpacityMap != 0) {
      EXPECT_NE(m->opacityTexture, nullptr) << m->name;
    }
  }
}

TEST_F(EngineDemo, FrameShowsTheLabelAndTheFlaresInView) {
  demo_.DrawFrame(900.0f);
  const std::vector<uint32_t> pixels = demo_.Pixels();
  const MeshObject& record = *demo_.turntable().record;
  // Halfway out on the label, which is red and orange.
  const D3DXVECTOR3 label(record.worldMatrix._41 + 25.0f, record.worldMatrix._42 + 1.0f, record.worldMatrix._43);
  const uint32_t onLabel = PixelAt(pixels, OnScreen(label));
  const int red = static_cast<int>((onLabel >> 16) & 0xFF);
  const int blue = static_cast<int>(onLabel & 0xFF);
  EXPECT_GT(red, 120) << std::hex << onLabel;
  EXPECT_GT(red, blue + 40) << std::hex << onLabel;

  for (const OmniLight* light = demo_.scene().omniLights; light != nullptr; light = light->next) {
    if (light->isFlare == 0) continue;
    // The light may sit inside its lamp's mesh, which hides the sprite's centre: the
    // brightest green around it.
    const auto [x, y] = OnScreen(light->position);
    uint32_t brightest = 0;
    for (int dy = -12; dy <= 12; ++dy) {
      for (int dx = -12; dx <= 12; ++dx) {
        brightest = std::max(brightest, (PixelAt(pixels, {x + dx, y + dy}) >> 8) & 0xFF);
      }
    }
    EXPECT_GT(brightest, 200u) << light->name << " at (" << x << ", " << y << ")";
  }
}

}  // namespace
