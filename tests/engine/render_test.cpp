// RenderScene on the headless device: the passes and their states (call trace), the
// opacity-map alpha test and depth writes, flares, the states left at the end, and
// sphere-map coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/vertex_formats.h"
#include "engine/scene_engine.h"
#include "engine/sphere_map.h"
#include "platform/d3d8/call_trace.h"
#include "platform/crt/bit_cast.h"
#include "platform/d3d8/resources.h"
#include "tests/engine/scene_fixture.h"

namespace enginetest {
namespace {

using d3d8::trace::RenderState;
using d3d8::trace::TextureStageState;
using Lines = std::vector<std::string>;

constexpr const char* kFolder = "!models\\";

std::string Name(IDirect3DTexture8* texture) { return texture != nullptr ? texture->Storage().Name() : "null"; }
std::string Name(IDirect3DVertexBuffer8* buffer) { return buffer->Storage().Name(); }
std::string Name(IDirect3DIndexBuffer8* buffer) { return buffer->Storage().Name(); }

std::string Float(D3DRENDERSTATETYPE state, float value) { return RenderState(state, crt::BitCast<DWORD>(value)); }

void Append(Lines& lines, const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

// Material, world matrix and stage-0 texture of a mesh (with the sphere-map rewrite
// of its vertex buffer in between when `sphereMapped`).
Lines MeshSetUp(const MeshObject& mesh, IDirect3DTexture8* texture, bool sphereMapped = false) {
  Lines lines{d3d8::trace::Material(mesh.d3dMaterial)};
  if (sphereMapped) {
    Append(lines, {"Lock(" + Name(mesh.vertexBuffer) + ", 0, 0, 0x2000)", "Unlock(" + Name(mesh.vertexBuffer) + ")"});
  }
  Append(lines, {d3d8::trace::Transform(D3DTS_WORLD, mesh.worldMatrix), "SetTexture(0, " + Name(texture) + ")"});
  return lines;
}

Lines MeshDraw(const MeshObject& mesh) {
  return {"SetVertexShader(0x112)", "SetIndices(" + Name(mesh.indexBuffer) + ", 0)",
          "SetStreamSource(0, " + Name(mesh.vertexBuffer) + ", 32)",
          d3d8::trace::DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(mesh.vertexCount), 0,
                                            static_cast<UINT>(mesh.faceCount))};
}

Material& MakeMaterial(Scene& scene, const char* name, float opacity) {
  Material& material = AddMaterial(scene, name);
  material.diffuse[0] = material.diffuse[1] = material.diffuse[2] = 1.0f;
  material.opacity = opacity;
  material.isTransparent = opacity < 1.0f ? 1 : 0;
  return material;
}

MeshObject& MeshWith(Scene& scene, const char* name, const char* material, float depth = 0.0f) {
  MeshObject& mesh = AddQuad(scene, name, 1.0f, depth);
  mesh.materialName = NameBuffer(material);
  return mesh;
}

// --- the passes in the call trace ---------------------------------------------------------

TEST_F(EngineTest, PassesIssueTheirStatesAndDrawsInOrder) {
  WriteSolidBmp("badgeop.bmp", 4, 4, 0x808080);
  MakeMaterial(scene_, "Solid", 1.0f);
  MakeMaterial(scene_, "Glass", 0.5f);
  Material& badge = MakeMaterial(scene_, "Badge", 1.0f);
  badge.isTransparent = 1;
  badge.hasOpacityMap = 1;
  badge.opacityFile = NameBuffer("badgeop.bmp");
  Material& chrome = MakeMaterial(scene_, "Chrome", 1.0f);
  chrome.sphereMap = 1;

  MeshObject& glass1 = MeshWith(scene_, "Glass1", "Glass");
  MeshObject& solid = MeshWith(scene_, "Solid", "Solid");
  MeshWith(scene_, "emitter1", "Solid");  // never drawn as a mesh
  AddDummy(scene_, "$$$DUMMY");           // no buffers: never drawn
  MeshObject& badged = MeshWith(scene_, "Badge", "Badge");
  MeshObject& glass2 = MeshWith(scene_, "Glass2", "Glass");
  MeshObject& sphere = MeshWith(scene_, "Chrome", "Chrome");
  AddFrontCamera();
  scene_.ambientColour = 0xFF2C2834;
  BuildScene(*device_, scene_, kFolder);
  AnimateScene(*device_, scene_, 1.0f);
  device_->BeginScene();
  const Lines trace = TraceOf([&] { RenderScene(*device_, scene_); });
  device_->EndScene();

  Lines expected{RenderState(D3DRS_FOGENABLE, 0),        RenderState(D3DRS_FOGCOLOR, 0),
                 RenderState(D3DRS_FOGVERTEXMODE, 0),    RenderState(D3DRS_FOGTABLEMODE, D3DFOG_EXP),
                 Float(D3DRS_FOGDENSITY, 0.0f),          RenderState(D3DRS_ZWRITEENABLE, TRUE),
                 RenderState(D3DRS_AMBIENT, 0xFF2C2834), RenderState(D3DRS_CULLMODE, D3DCULL_CW)};
  // Opaque pass: the solid and the sphere-mapped mesh.
  Append(expected, MeshSetUp(solid, nullptr));
  Append(expected, MeshDraw(solid));
  Append(expected, MeshSetUp(sphere, nullptr, true));
  Append(expected, MeshDraw(sphere));
  Append(expected, {RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
                    RenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), RenderState(D3DRS_ZWRITEENABLE, FALSE)});
  // Transparent pass: glass, the opacity-mapped badge with its stage, glass again.
  Append(expected, MeshSetUp(glass1, nullptr));
  Append(expected, MeshDraw(glass1));
  Append(expected, MeshSetUp(badged, nullptr));
  Append(expected, {"SetTexture(1, " + Name(badge.opacityTexture) + ")",
                    TextureStageState(1, D3DTSS_TEXCOORDINDEX, 0),
                    TextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2),
                    TextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE),
                    TextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT),
                    RenderState(D3DRS_TEXTUREFACTOR, 0),
                    RenderState(D3DRS_ALPHATESTENABLE, TRUE),
                    RenderState(D3DRS_ALPHAREF, 22),
                    RenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER),
                    TextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1),
                    TextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR),
                    TextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2),
                    TextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT),
                    TextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE),
                    RenderState(D3DRS_ZWRITEENABLE, TRUE)});
  Append(expected, MeshDraw(badged));
  Append(expected, {TextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE), RenderState(D3DRS_ALPHATESTENABLE, FALSE),
                    TextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE)});
  Append(expected, MeshSetUp(glass2, nullptr));
  Append(expected, MeshDraw(glass2));
  // The particle states; the emitter mesh's particles are drawn under them.
  Append(expected, {RenderState(D3DRS_CULLMODE, D3DCULL_NONE), RenderState(D3DRS_LIGHTING, FALSE),
                    RenderState(D3DRS_POINTSPRITEENABLE, TRUE), RenderState(D3DRS_POINTSCALEENABLE, FALSE),
                    RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE),
                    RenderState(D3DRS_ALPHABLENDENABLE, TRUE), RenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD),
                    RenderState(D3DRS_ZWRITEENABLE, FALSE)});
  // Reset, and the identity world (no flares here).
  const Lines reset{RenderState(D3DRS_POINTSPRITEENABLE, FALSE), RenderState(D3DRS_POINTSCALEENABLE, FALSE),
                    RenderState(D3DRS_CULLMODE, D3DCULL_CW),      RenderState(D3DRS_LIGHTING, TRUE),
                    RenderState(D3DRS_ALPHABLENDENABLE, FALSE),   RenderState(D3DRS_ZWRITEENABLE, TRUE),
                    RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE),    RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE),
                    d3d8::trace::Transform(D3DTS_WORLD, d3d8_test::IdentityMatrix())};
  ASSERT_GE(trace.size(), expected.size() + reset.size());
  EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  EXPECT_EQ(Lines(trace.end() - static_cast<std::ptrdiff_t>(reset.size()), trace.end()), reset);
  const Lines particles(trace.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                        trace.end() - static_cast<std::ptrdiff_t>(reset.size()));
  EXPECT_EQ(std::count(particles.begin(), particles.end(), d3d8::trace::DrawPrimitive(D3DPT_POINTLIST, 0, 250)), 1)
      << "the emitter is drawn once, as its 250 particles (the default count)";
  EXPECT_TRUE(LinesStartingWith(particles, "DrawIndexedPrimitive").empty());
}

TEST_F(EngineTest, FlaresAreDrawnLastAsOneListOfAdditiveSprites) {
  WriteSolidBmp("point.bmp", 4, 4, 0xFFFFFF);
  AddOmniLight(scene_, "flrA", {1, 2, 3}, {1, 1, 1});
  AddOmniLight(scene_, "Key", {0, 5, 0}, {1, 1, 1});
  AddOmniLight(scene_, "flrB", {4, 5, 6}, {1, 1, 1});
  AddFrontCamera();
  BuildScene(*device_, scene_, kFolder);
  AnimateScene(*device_, scene_, 1.0f);
  device_->BeginScene();
  const Lines trace = TraceOf([&] { RenderScene(*device_, scene_); });
  device_->EndScene();

  const std::string identity = d3d8::trace::Transform(D3DTS_WORLD, d3d8_test::IdentityMatrix());
  const auto tail = std::find(trace.begin(), trace.end(), identity);
  ASSERT_NE(tail, trace.end());
  const std::string buffer = Name(scene_.flareVertexBuffer);
  const Lines expected{identity,
                       "Lock(" + buffer + ", 0, 0, 0x2000)",
                       "Unlock(" + buffer + ")",
                       RenderState(D3DRS_CULLMODE, D3DCULL_NONE),
                       RenderState(D3DRS_LIGHTING, FALSE),
                       RenderState(D3DRS_POINTSPRITEENABLE, TRUE),
                       RenderState(D3DRS_POINTSCALEENABLE, FALSE),
                       Float(D3DRS_POINTSIZE, 510.0f),
                       Float(D3DRS_POINTSIZE_MIN, 0.0f),
                       Float(D3DRS_POINTSCALE_A, 1.0f),
                       Float(D3DRS_POINTSCALE_B, 0.1f),
                       Float(D3DRS_POINTSCALE_C, 0.01f),
                       RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE),
                       RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE),
                       RenderState(D3DRS_ALPHABLENDENABLE, TRUE),
                       RenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD),
                       RenderState(D3DRS_ZWRITEENABLE, FALSE),
                       "SetTexture(0, " + Name(scene_.flareTexture) + ")",
                       "SetStreamSource(0, " + buffer + ", 16)",
                       "SetVertexShader(0x42)",
                       d3d8::trace::DrawPrimitive(D3DPT_POINTLIST, 0, 2),
                       RenderState(D3DRS_POINTSPRITEENABLE, FALSE),
                       RenderState(D3DRS_POINTSCALEENABLE, FALSE),
                       RenderState(D3DRS_CULLMODE, D3DCULL_CW),
                       RenderState(D3DRS_LIGHTING, TRUE),
                       RenderState(D3DRS_ALPHABLENDENABLE, FALSE),
                       RenderState(D3DRS_ZWRITEENABLE, TRUE)};
  EXPECT_EQ(Lines(tail, trace.end()), expected);
}

// --- the states left behind -----------------------------------------------------------

class EngineRenderEndStates : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EngineRenderEndStates, BlendFactorsOneAndMeshStatesBack) {
  if (GetParam()) AddOmniLight(scene_, "flrLamp", {0, 0, 0}, {1, 1, 1});
  MeshWith(scene_, "Quad", "none");
  AddFrontCamera();
  BuildScene(*device_, scene_, kFolder);
  DrawFrame(1.0f);
  const std::pair<D3DRENDERSTATETYPE, DWORD> expected[] = {
      {D3DRS_SRCBLEND, D3DBLEND_ONE},  {D3DRS_DESTBLEND, D3DBLEND_ONE}, {D3DRS_ALPHABLENDENABLE, FALSE},
      {D3DRS_LIGHTING, TRUE},          {D3DRS_CULLMODE, D3DCULL_CW},    {D3DRS_POINTSPRITEENABLE, FALSE},
      {D3DRS_ZWRITEENABLE, TRUE}};
  for (const auto& [state, value] : expected) {
    DWORD got = 0;
    device_->GetRenderState(state, &got);
    EXPECT_EQ(got, value) << d3d8::RenderStateName(state) << (GetParam() ? " with flares" : " without flares");
  }
}

INSTANTIATE_TEST_SUITE_P(Flares, EngineRenderEndStates, ::testing::Bool());

// --- pixels ------------------------------------------------------------------------------

// Lit by the ambient light alone: scene ambient white, material ambient 2.5 (× 0.4 =
// 1), so a mesh shows its stage-0 result unchanged: white where nothing blends.
Material& AmbientWhite(Scene& scene, const char* name, float opacity) {
  Material& material = MakeMaterial(scene, name, opacity);
  material.diffuse[0] = material.diffuse[1] = material.diffuse[2] = 0.0f;
  material.ambient[0] = material.ambient[1] = material.ambient[2] = 2.5f;
  scene.ambientColour = 0xFFFFFFFF;
  return material;
}

struct AlphaTestRow {
  uint32_t blue;  // the opacity map's blue, which becomes its alpha
  int expected;   // grey level drawn (blended by that alpha over black)
};

class EngineRenderAlphaTest : public EngineTest, public ::testing::WithParamInterface<AlphaTestRow> {};

TEST_P(EngineRenderAlphaTest, TexelAlpha22IsDiscardedAnd23Drawn) {
  WriteSolidBmp("op.bmp", 4, 4, GetParam().blue);
  Material& badge = AmbientWhite(scene_, "Badge", 1.0f);
  badge.isTransparent = 1;
  badge.hasOpacityMap = 1;
  badge.opacityFile = NameBuffer("op.bmp");
  AddQuad(scene_, "Badge", 20.0f, 0.0f).materialName = NameBuffer("Badge");
  AddFrontCamera();
  BuildScene(*device_, scene_, kFolder);
  DrawFrame(1.0f);
  const int level = GetParam().expected;
  ExpectPixel(64, 64, {level, level, level}, 2, "blue " + std::to_string(GetParam().blue));
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineRenderAlphaTest,
                         ::testing::Values(AlphaTestRow{22, 0}, AlphaTestRow{23, 23}, AlphaTestRow{200, 200}),
                         d3d8_test::RowName<AlphaTestRow>);

struct DepthWriteRow {
  bool opacityMeshFirst;
  int expected;  // grey at the centre
};

class EngineRenderDepthWrites : public EngineTest, public ::testing::WithParamInterface<DepthWriteRow> {};

// A half-transparent quad in front of a white flare. Without depth writes the flare
// is added over the glass; an opacity-mapped mesh earlier in the pass leaves depth
// writes on, and the glass's depth then hides the flare. The glass itself shows with
// its own alpha in both cases: the opacity stage gives stage 0's alpha back to the
// diffuse colour.
TEST_P(EngineRenderDepthWrites, StayOnAfterAnOpacityMappedMesh) {
  WriteSolidBmp("op.bmp", 4, 4, 0xFFFFFF);
  WriteSolidBmp("point.bmp", 4, 4, 0xFFFFFF);
  AmbientWhite(scene_, "Glass", 0.5f);
  Material& badge = AmbientWhite(scene_, "Badge", 1.0f);
  badge.isTransparent = 1;
  badge.hasOpacityMap = 1;
  badge.opacityFile = NameBuffer("op.bmp");
  if (GetParam().opacityMeshFirst) {
    MeshObject& aside = MeshWith(scene_, "Badge", "Badge", 10.0f);  // out of view: it only sets the states
    for (int i = 0; i < 4; ++i) aside.vertices[i].x += 1000.0f;
  }
  AddQuad(scene_, "Glass", 20.0f, 0.0f).materialName = NameBuffer("Glass");
  AddOmniLight(scene_, "flrLamp", {0, 0, 5}, {1, 1, 1});
  AddFrontCamera();
  BuildScene(*device_, scene_, kFolder);
  // Stage 0 takes alpha from the diffuse colour, as the cursor leaves it every frame.
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  DrawFrame(1.0f);
  const int level = GetParam().expected;
  ExpectPixel(64, 64, {level, level, level}, 2, GetParam().opacityMeshFirst ? "after an opacity map" : "alone");
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineRenderDepthWrites,
                         ::testing::Values(DepthWriteRow{false, 255}, DepthWriteRow{true, 128}),
                         d3d8_test::RowName<DepthWriteRow>);

// Particle sprites whose texels add nothing (a black texture, as the clear corners
// of a spark) in front of a white flare: the glow stays whole, also after an
// opacity-mapped mesh has left depth writes on for the rest of the pass.
class EngineRenderClearSprites : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EngineRenderClearSprites, LeaveTheFlareBehindThemUntouched) {
  WriteSolidBmp("op.bmp", 4, 4, 0xFFFFFF);
  WriteSolidBmp("point.bmp", 4, 4, 0xFFFFFF);
  WriteSolidBmp("clear.bmp", 4, 4, 0x000000);
  // 40 still particles of 24 pixels along x = -1..1 at depth 0, always visible.
  std::ofstream("emitter1.cfg") << "40 0 1000 0 24\n255 255 255 255\n-1000000 1000000\nclear.bmp\n";
  if (GetParam()) {
    Material& badge = AmbientWhite(scene_, "Badge", 1.0f);
    badge.isTransparent = 1;
    badge.hasOpacityMap = 1;
    badge.opacityFile = NameBuffer("op.bmp");
    MeshObject& aside = MeshWith(scene_, "Badge", "Badge", 10.0f);  // out of view: it only sets the states
    for (int i = 0; i < 4; ++i) aside.vertices[i].x += 1000.0f;
  }
  MeshWith(scene_, "emitter1", "none");
  AddOmniLight(scene_, "flrLamp", {0, 0, 5}, {1, 1, 1});
  AddFrontCamera();
  BuildScene(*device_, scene_, kFolder);
  ASSERT_EQ(scene_.emitterCount, 1);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  DrawFrame(1.0f);
  const std::vector<uint32_t> pixels = Pixels();
  const auto dark = std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
  EXPECT_EQ(dark, 0) << "pixels of the glow hidden by clear sprites"
                     << (GetParam() ? " after an opacity-mapped mesh" : "");
}

INSTANTIATE_TEST_SUITE_P(OpacityMeshFirst, EngineRenderClearSprites, ::testing::Bool());

// --- flares on screen -------------------------------------------------------------

class EngineRenderFlares : public EngineTest {
 protected:
  void SetUp() override { OpenEngineDevice(640, 640); }

  // The first lit pixel of row y and the number of lit pixels in it.
  std::pair<int, int> LitSpan(const std::vector<uint32_t>& pixels, int y) const {
    int first = -1;
    int count = 0;
    for (int x = 0; x < static_cast<int>(width_); ++x) {
      if ((PixelAt(pixels, x, y) & 0xFFFFFF) == 0) continue;
      if (first < 0) first = x;
      ++count;
    }
    return {first, count};
  }
};

TEST_F(EngineRenderFlares, SpriteIs510PixelsWideAtTheLightsCurrentPosition) {
  WriteSolidBmp("point.bmp", 8, 8, 0x404040);
  OmniLight& flare = AddOmniLight(scene_, "flrLamp", {0, 0, 0}, {1, 1, 1});
  // Moves 2 units to the right between frames 0 and 10 (three keys: sampled).
  SetKeys(flare.positionTrack, {{0.0f, {0, 0, 0}}, {10.0f, {2, 0, 0}}, {20.0f, {4, 0, 0}}});
  AddFrontCamera();
  BuildScene(*device_, scene_, kFolder);

  DrawFrame(0.0f);
  const auto [left0, width0] = LitSpan(Pixels(), 320);
  EXPECT_NEAR(left0, 320 - 255, 1);
  EXPECT_NEAR(width0, 510, 2);
  EXPECT_EQ(d3d8_test::RgbOf(PixelAt(Pixels(), 320, 320)).g, 0x40);

  DrawFrame(10.0f);  // x = 2 at distance 10 with a 90° view: 0.2 of the half-width
  const auto [left10, width10] = LitSpan(Pixels(), 320);
  EXPECT_NEAR(left10, 320 + 64 - 255, 1);
  EXPECT_NEAR(width10, 640 - (320 + 64 - 255), 2);  // clipped at the right edge
}

// Two flares overlapping at the centre, the second nearer or further away than the
// first: each adds its glow over the other, the first's square leaving no depth that
// would cut the second off.
struct FlarePairRow {
  const char* name;
  float secondZ;  // the first flare stands at z = 0
};

class EngineRenderFlarePair : public EngineRenderFlares, public ::testing::WithParamInterface<FlarePairRow> {};

TEST_P(EngineRenderFlarePair, SecondFlareAddsOverTheFirst) {
  WriteSolidBmp("point.bmp", 8, 8, 0x404040);
  AddOmniLight(scene_, "flrA", {0, 0, 0}, {1, 1, 1});
  AddOmniLight(scene_, "flrB", {0, 0, GetParam().secondZ}, {1, 1, 1});
  AddFrontCamera();
  BuildScene(*device_, scene_, kFolder);
  DrawFrame(1.0f);
  EXPECT_NEAR(d3d8_test::RgbOf(PixelAt(Pixels(), 320, 320)).r, 0x80, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineRenderFlarePair,
                         ::testing::Values(FlarePairRow{"Nearer", -1.0f}, FlarePairRow{"FurtherAway", 1.0f}),
                         [](const ::testing::TestParamInfo<FlarePairRow>& row) { return std::string(row.param.name); });

// --- sphere-map coordinates ----------------------------------------------------------

struct SphereRow {
  float sphereYaw;  // the sphere-map matrix: a turn about y (radians)
  float viewPitch;  // the view: a turn about x
  float u, v;
};

class EngineSphereMap : public EngineTest, public ::testing::WithParamInterface<SphereRow> {};

// The quad's normals are (0, 0, −1).
TEST_P(EngineSphereMap, NormalTurnedToXyGivesCoordinates) {
  const SphereRow& row = GetParam();
  MeshObject& mesh = AddQuad(scene_, "Chrome", 1.0f, 0.0f);
  BuildScene(*device_, scene_, kFolder);
  D3DXMatrixRotationY(&mesh.sphereMapMatrix, row.sphereYaw);
  D3DXMATRIX view;
  D3DXMatrixRotationX(&view, row.viewPitch);
  ComputeSphereMapCoords(mesh, view);

  BYTE* data = nullptr;
  ASSERT_EQ(mesh.vertexBuffer->Lock(0, 0, &data, 0), D3D_OK);
  const auto* vertices = reinterpret_cast<const MeshVertex*>(data);
  for (int i = 0; i < mesh.vertexCount; ++i) {
    EXPECT_NEAR(vertices[i].u, row.u, 1e-6f) << i;
    EXPECT_NEAR(vertices[i].v, row.v, 1e-6f) << i;
    EXPECT_EQ(vertices[i].nz, -1.0f) << "the normal stays";
    EXPECT_EQ(vertices[i].x, mesh.vertices[i].x) << "the position stays";
  }
  mesh.vertexBuffer->Unlock();
}

constexpr float kQuarter = 0.5f * D3DX_PI;

INSTANTIATE_TEST_SUITE_P(Rows, EngineSphereMap,
                         ::testing::Values(SphereRow{0.0f, 0.0f, 0.5f, 0.5f},        // turned to (0, 0)
                                           SphereRow{-kQuarter, 0.0f, 1.0f, 0.5f},   // turned to (1, 0)
                                           SphereRow{kQuarter, 0.0f, 0.0f, 0.5f},    // (−1, 0)
                                           SphereRow{0.0f, -kQuarter, 0.5f, 0.0f}),  // the view turns it to (0, −1)
                         d3d8_test::RowName<SphereRow>);

TEST_F(EngineTest, SphereMapFollowsTheMeshsWorldMatrixOfTheFrame) {
  Material& chrome = MakeMaterial(scene_, "Chrome", 1.0f);
  chrome.sphereMap = 1;
  MeshObject& mesh = MeshWith(scene_, "Chrome", "Chrome");
  D3DXQUATERNION turn;
  D3DXQuaternionRotationYawPitchRoll(&turn, -kQuarter, 0.0f, 0.0f);
  const D3DXQUATERNION none(0, 0, 0, 1);
  SetKeys(mesh.rotationTrack, {{0.0f, none}, {10.0f, turn}});
  AddFrontCamera();
  BuildScene(*device_, scene_, kFolder);
  DrawFrame(10.0f);  // turned a quarter: the normal faces +x in world and in view

  BYTE* data = nullptr;
  ASSERT_EQ(mesh.vertexBuffer->Lock(0, 0, &data, 0), D3D_OK);
  const auto* vertices = reinterpret_cast<const MeshVertex*>(data);
  EXPECT_NEAR(vertices[0].u, 1.0f, 1e-5f);
  EXPECT_NEAR(vertices[0].v, 0.5f, 1e-5f);
  mesh.vertexBuffer->Unlock();
}

}  // namespace
}  // namespace enginetest
