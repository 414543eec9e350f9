// Drawing an emitter on the headless device: the calls, and the pixels under the
// particle states the scene render sets (additive by source alpha, no lighting,
// sprites of the emitter's pixel size).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/particle_fixture.h"
#include "tests/ijl/image_fixture.h"

namespace particle_test {
namespace {

constexpr D3DCOLOR kBackground = 0xFF204060;

class EngineParticleDraw : public ParticleDeviceTest {
 protected:
  // Every particle of an emitter over a single vertex sits at the world point (x, y, 0.5);
  // with identity view and projection that is pixel ((x + 1) · 32, (1 − y) · 32).
  void PlaceAt(EmitterMesh& mesh, float x, float y) { D3DXMatrixTranslation(&mesh.mesh().worldMatrix, x, y, 0.5f); }

  void BeginParticleFrame() {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
    device_->BeginScene();
    d3d8_test::DeviceTest::SetIdentityTransforms();
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    device_->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    // What the cursor leaves behind every frame: stage 0's alpha from the diffuse colour.
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  }
};

TEST_F(EngineParticleDraw, SetsTextureWorldSizeAndStreamThenDrawsEveryPoint) {
  dir_.Write("spark.bmp", ijltest::BmpBytes(ijltest::NumberedPicture(2, 2), {}));
  struct Case {
    const char* texture;
    const char* textureLine;
    const char* streamLine;
  };
  const Case cases[] = {{"missing.bmp", "SetTexture(0, null)", "SetStreamSource(0, vertexbuffer#1, 16)"},
                        {"spark.bmp", "SetTexture(0, texture#1)", "SetStreamSource(0, vertexbuffer#2, 16)"}};
  for (const Case& c : cases) {
    EmitterMesh mesh("emitter1", {{1.0f, 1.0f, 1.0f}});
    ParticleEmitter emitter;
    Settings settings;
    settings.count = 7;
    settings.pointSize = 12.5f;
    settings.texture = c.texture;
    MakeEmitter(emitter, mesh.mesh(), settings);
    device_->EnableCallTrace(true);
    DrawEmitter(*device_, emitter);
    device_->EnableCallTrace(false);
    const std::vector<std::string> expected = {
        c.textureLine,
        "SetTransform(D3DTS_WORLD, [1 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1])",
        "SetRenderState(D3DRS_POINTSIZE, 12.5)",
        c.streamLine,
        "SetVertexShader(0x42)",
        "DrawPrimitive(D3DPT_POINTLIST, 0, 7)",
    };
    EXPECT_EQ(device_->CallTrace(), expected) << c.texture;
    device_->ClearCallTrace();
  }
}

struct PixelRow {
  const char* what;
  bool textured;  // a grey texture (128 in every channel) modulates the colour
  int red, green, blue, alpha;
  int count;  // particles, all on the same pixel
  float pointSize;
  float visibleFrom;  // the birth at t = 0 is visible when this is below 0
  d3d8_test::Rgb centre;
};

class EngineParticlePixels : public EngineParticleDraw, public ::testing::WithParamInterface<PixelRow> {};

TEST_P(EngineParticlePixels, AddedBySourceAlphaAtThePointSize) {
  const PixelRow& row = GetParam();
  dir_.Write("!Textures/G.bmp",
             ijltest::BmpBytes(ijltest::Picture{2, 2, {0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080}}, {}));
  EmitterMesh mesh("emitter1", {{0.0f, 0.0f, 0.0f}});
  PlaceAt(mesh, 0.25f, -0.25f);  // pixel (40, 40)
  ParticleEmitter emitter;
  Settings settings;
  settings.count = row.count;
  settings.pointSize = row.pointSize;
  settings.red = row.red;
  settings.green = row.green;
  settings.blue = row.blue;
  settings.alpha = row.alpha;
  settings.visibleFrom = row.visibleFrom;
  settings.texture = row.textured ? "!textures\\g.bmp" : "none.bmp";
  MakeEmitter(emitter, mesh.mesh(), settings);
  ASSERT_EQ(emitter.texture != nullptr, row.textured) << row.what;
  Update(emitter, 0.0f);
  BeginParticleFrame();
  DrawEmitter(*device_, emitter);
  device_->EndScene();
  ExpectPixel(40, 40, row.centre, 2, row.what);
  const std::vector<uint32_t> pixels = Pixels();
  const bool drawsSomething = row.centre.r != 0x20 || row.centre.g != 0x40 || row.centre.b != 0x60;
  const int size = drawsSomething ? static_cast<int>(row.pointSize) : 0;
  EXPECT_EQ(CountInRow(pixels, 40, kBackground), size) << row.what;
  EXPECT_EQ(CountInColumn(pixels, 40, kBackground), size) << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    Particles, EngineParticlePixels,
    ::testing::Values(
        PixelRow{"half alpha adds half the colour", false, 200, 100, 50, 128, 1, 9.0f, -1.0f, {132, 114, 121}},
        PixelRow{"three particles on one pixel add up, to saturation", false, 100, 60, 20, 255, 3, 6.0f, -1.0f,
                 {255, 244, 156}},
        PixelRow{"a texture modulates the colour", true, 200, 200, 200, 255, 1, 5.0f, -1.0f, {132, 164, 196}},
        PixelRow{"alpha 0 adds nothing", false, 255, 255, 255, 0, 1, 9.0f, -1.0f, {0x20, 0x40, 0x60}},
        PixelRow{"a birth outside the visible frames adds nothing", false, 255, 255, 255, 255, 2, 9.0f, 10.0f,
                 {0x20, 0x40, 0x60}},
        PixelRow{"large sprites are drawn at their full size", false, 40, 40, 40, 255, 1, 40.0f, -1.0f,
                 {72, 104, 136}}),
    d3d8_test::RowName<PixelRow>);

}  // namespace
}  // namespace particle_test
