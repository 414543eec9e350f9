// A scene's emitters: one per emitter mesh as the reader names them, created by the
// build, moved by the animation and drawn by the render; and the demo content's
// emitter read from the generated data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particle_scene.h"
#include "engine/scene_engine.h"
#include "scene3ds/scene3ds.h"
#include "tests/engine/particle_fixture.h"
#include "tests/engine/scene_fixture.h"
#include "tests/scene3ds/chunk_builder.h"
#include "tests/scene3ds/read_helper.h"
#include "tools/assetgen/content_set.h"

namespace particle_test {
namespace {

// Emits a named object with two vertices and no faces, enough for the reader to list it as a mesh.
// Begin and End must pair, so the two Ends close the inner and then the outer chunk.
void MeshChunk(ChunkBuilder& b, const char* name) {
  b.Begin(0x4000).Text(name).Begin(0x4100).VertexList({-1, -1, 0, 1, 1, 0}).End().End();
}

class EngineParticleSceneEmitters : public ParticleDeviceTest {};

// emitter.cfg is a decoy: were "emitter" itself taken as an emitter, the count would be 3 and the
// first would have 11 particles. The name needs at least one more character.
TEST_F(EngineParticleSceneEmitters, OnePerEmitterMeshInListOrder) {
  dir_.Write("emitter.cfg", "11");
  dir_.Write("emitter1.cfg", "3");
  dir_.Write("emitterB.cfg", "5");
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) {
    MeshChunk(b, "emitter");  // seven characters: an ordinary mesh
    MeshChunk(b, "emitter1");
    MeshChunk(b, "box");
    MeshChunk(b, "emitterB");
  }));
  Scene& scene = read->scene;
  ASSERT_EQ(scene.emitterCount, 2);
  CreateSceneEmitters(*device_, scene);
  ASSERT_NE(scene.emitters, nullptr);
  EXPECT_STREQ(scene.emitters[0].mesh->name, "emitter1");
  EXPECT_EQ(scene.emitters[0].particleCount, 3) << "read from emitter1.cfg";
  EXPECT_STREQ(scene.emitters[1].mesh->name, "emitterB");
  EXPECT_EQ(scene.emitters[1].particleCount, 5);
  FreeSceneEmitters(scene);
}

// The array pointer stays null, and updating and drawing such a scene must both get by without it.
TEST_F(EngineParticleSceneEmitters, SceneWithoutEmittersGetsNoArray) {
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) { MeshChunk(b, "emitter"); }));
  CreateSceneEmitters(*device_, read->scene);
  EXPECT_EQ(read->scene.emitters, nullptr);
  UpdateSceneEmitters(read->scene, 0.0f, noKeys_);
  DrawSceneEmitters(*device_, read->scene);
}

class EngineParticleScene : public enginetest::EngineTest {
 protected:
  void TearDown() override {
    // The emitters go before the base TearDown runs, while the device and the scene are still as
    // the test left them.
    FreeSceneEmitters(scene_);
    EngineTest::TearDown();
  }

  // A frame as the show draws it.
  void DrawFrameWithParticles(float t) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device_->BeginScene();
    // RenderScene ends with both blend factors at ONE, so each frame sets its own pair before
    // drawing.
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    // The animation bears and moves the particles, so it must run before the render that draws
    // them.
    AnimateScene(*device_, scene_, t, keys_);
    RenderScene(*device_, scene_);
    device_->EndScene();
  }

  InputState keys_{};

  // Pixels whose red channel is lit while green and blue are not.
  int RedPixels() {
    int count = 0;
    for (uint32_t argb : Pixels()) {
      const d3d8_test::Rgb c = d3d8_test::RgbOf(argb);
      // The bool adds 0 or 1. Sprites that overlap add red to red, which saturates and still
      // passes.
      count += c.r > 200 && c.g < 40 && c.b < 40;
    }
    return count;
  }
};

TEST_F(EngineParticleScene, EmitterMeshIsBuiltAnimatedAndRenderedAsParticles) {
  // Twenty red sprites of 3 pixels born around the origin, rising slowly.
  folder_->Write("emitter1.cfg", "20 0 1000 0.01 3 255 0 0 255 -1 100000 none.bmp");
  AddFrontCamera();
  MeshObject& mesh = enginetest::AddMesh(scene_, "emitter1", {{-1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 1.0f}}, {});
  // Set by hand because no reader ran; it has to be in place before BuildScene creates the
  // emitters.
  scene_.emitterCount = 1;
  BuildScene(*device_, scene_, "!models\\");
  ASSERT_NE(scene_.emitters, nullptr);
  ASSERT_EQ(scene_.emitters[0].mesh, &mesh);

  const std::vector<std::string> trace = TraceOf([&] { DrawFrameWithParticles(5.0f); });
  const auto draw = std::find(trace.begin(), trace.end(), "DrawPrimitive(D3DPT_POINTLIST, 0, 20)");
  ASSERT_NE(draw, trace.end()) << "the particles are drawn";
  // The search stops at the draw call, so it returns `draw` when the state was not set earlier;
  // one set afterwards does not count.
  const auto sprites = std::find(trace.begin(), draw, "SetRenderState(D3DRS_POINTSPRITEENABLE, 1)");
  EXPECT_NE(sprites, draw) << "under the particle states";
  const int red = RedPixels();
  EXPECT_GT(red, 0);
  // Each sprite covers at most 3 × 3 = 9 pixels, so 20 of them give at most 180; overlap only
  // lowers that.
  EXPECT_LE(red, 20 * 9);
  // The points are copied out while the lock holds, since the pointer must not be used after
  // Unlock.
  const std::vector<PointVertex> points = [&] {
    BYTE* bytes = nullptr;
    scene_.emitters[0].vertexBuffer->Lock(0, 0, &bytes, 0);
    const auto* first = reinterpret_cast<const PointVertex*>(bytes);
    std::vector<PointVertex> copy(first, first + 20);
    scene_.emitters[0].vertexBuffer->Unlock();
    return copy;
  }();
  for (const PointVertex& p : points) EXPECT_EQ(p.colour, 0xFFFF0000u) << "born at the first animated frame";
}

class EngineParticleDemo : public ParticleDeviceTest {};

TEST_F(EngineParticleDemo, DemoEmitterReadsItsSettingsAndTexture) {
  // The content goes into the working directory, so that the relative model path below resolves
  // there.
  assetgen::DataFolder folder(dir_.path());
  assetgen::WriteContentSet(folder);
  Scene scene{};
  ASSERT_EQ(LoadScene3ds("!models\\Scene.3ds", &scene), 1);
  ASSERT_EQ(scene.emitterCount, 1);
  CreateSceneEmitters(*device_, scene);
  const ParticleEmitter& e = scene.emitters[0];
  EXPECT_STREQ(e.mesh->name, "emitter1");
  EXPECT_EQ(e.particleCount, 220);
  EXPECT_EQ(e.spread, 0.35f);
  EXPECT_EQ(e.lifeRange, 240.0f);
  EXPECT_EQ(e.speed, 0.45f);
  EXPECT_EQ(e.pointSize, 7.0f);
  // One comparison covers four fields: alpha 150, red 255, green 190 and blue 110.
  EXPECT_EQ(D3DCOLOR_ARGB(e.alpha, e.red, e.green, e.blue), 0x96FFBE6Eu);
  EXPECT_EQ(e.visibleFrom, 120.0f);
  EXPECT_EQ(e.visibleUntil, 1000000.0f);
  EXPECT_STREQ(e.textureName, "particle.bmp");
  EXPECT_NE(e.texture, nullptr) << "the particle picture loads";
  EXPECT_GT(e.extentX, 0.0f);
  EXPECT_GT(e.extentZ, 0.0f);
  // The emitters point at the scene's meshes, so they are freed before the scene that holds them.
  FreeSceneEmitters(scene);
  FreeScene3ds(&scene);
}

}  // namespace
}  // namespace particle_test
