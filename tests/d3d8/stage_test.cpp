// Texture stages, alpha test and blending: a pre-transformed quad drawn over a
// cleared background, one table row per case, the expected colour computed from the
// stage and blend formulas in the row.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/d3d8/device_fixture.h"

namespace d3d8_test {
namespace {

// The arguments of one SetTextureStageState call. A list of these is applied in order, so a later
// entry for the same stage and type replaces an earlier one.
struct StageSetting {
  DWORD stage;
  D3DTEXTURESTAGESTATETYPE type;
  DWORD value;
};

// One case of the table. The defaults describe a white, untextured quad on opaque black with no
// blending and no alpha test, so a row names only what differs. Designated initialisers must
// follow the order of declaration, so moving a field here breaks the rows that use it.
struct StageRow {
  const char* name;
  D3DFORMAT format = D3DFMT_A8R8G8B8;
  // Because 0 means none, a texel of fully transparent black cannot be tested. Black with some
  // alpha is fine, such as the 0x80000000 used on stage 1.
  uint32_t texel = 0;  // 0: no texture on stage 0
  uint32_t stage1Texel = 0;  // 0: no texture on stage 1
  D3DCOLOR diffuse = 0xFFFFFFFF;
  D3DCOLOR background = 0xFF000000;
  std::vector<StageSetting> stages;
  bool blend = false;
  // ONE and ZERO make blending a plain replacement, so a row that only turns blend on should get
  // the source colour unchanged.
  DWORD source = D3DBLEND_ONE;
  DWORD destination = D3DBLEND_ZERO;
  DWORD operation = D3DBLENDOP_ADD;
  bool alphaTest = false;
  // Read only when alphaTest is set. The comparison is strictly greater: with 22, an alpha of 0x16
  // (22) is dropped and 0x17 (23) is drawn.
  DWORD alphaRef = 0;
  // The opacity rows set this to 0, which makes the alpha of stage 0 zero. If that alpha reached
  // the blend in place of the stage-1 texture's, only the background would show.
  D3DCOLOR textureFactor = 0xFFFFFFFF;
  Rgb expected;
};

// Multiplies two channels as fractions of 255, so 255 acts as 1: Mul(0x40, 0xFF) stays 64, and
// Mul(0xC0, 0x80) is 24576 / 255 = 96.4, rounded to 96.
int Mul(int a, int b) { return static_cast<int>(std::lround(a * b / 255.0)); }
// Rounds once, after the sum, so the two halves do not each add an error. Lerp(0x40, 0xFF, 0x80)
// is (64 · 128 + 255 · 127) / 255 = 159.1, which gives 159.
int Lerp(int src, int dst, int alpha) {  // src·a + dst·(1 − a)
  return static_cast<int>(std::lround((src * alpha + dst * (255 - alpha)) / 255.0));
}

// Runs the one test body below once for each StageRow, with a device set up afresh for each.
class D3d8Stages : public DeviceTest, public ::testing::WithParamInterface<StageRow> {};

// Applies the common screen states first and the row's own settings after them, so that the row
// wins where both set the same state. It then compares one pixel inside the quad and one outside.
TEST_P(D3d8Stages, QuadColourMatchesTheFormula) {
  const StageRow& row = GetParam();
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, row.background, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  UseScreenStates();
  // With no texture set, the stage still runs its operation; the rows without a texel check what
  // it then yields.
  if (row.texel != 0) device_->SetTexture(0, MakeSolidTexture(4, 4, row.format, row.texel));
  if (row.stage1Texel != 0) device_->SetTexture(1, MakeSolidTexture(4, 4, D3DFMT_A8R8G8B8, row.stage1Texel));
  for (const StageSetting& s : row.stages) ASSERT_EQ(device_->SetTextureStageState(s.stage, s.type, s.value), D3D_OK);
  // The blend states are set for every row, even with blending off, so the result does not hang on
  // what UseScreenStates leaves in them.
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, row.blend);
  device_->SetRenderState(D3DRS_SRCBLEND, row.source);
  device_->SetRenderState(D3DRS_DESTBLEND, row.destination);
  device_->SetRenderState(D3DRS_BLENDOP, row.operation);
  device_->SetRenderState(D3DRS_TEXTUREFACTOR, row.textureFactor);
  // The reference and the comparison matter only while the test is enabled, so the other rows
  // leave all three states alone.
  if (row.alphaTest) {
    device_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device_->SetRenderState(D3DRS_ALPHAREF, row.alphaRef);
    device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  }
  // The quad starts 16 pixels in from the corner, which leaves (4, 4) to show the cleared
  // background.
  DrawScreenQuad(16, 16, 112, 112, row.diffuse);
  device_->EndScene();
  ExpectPixel(64, 64, row.expected, 2, row.name);
  // Shows that the quad stayed within its bounds and that the clear gave the row's background, on
  // which the blended results depend.
  ExpectPixel(4, 4, RgbOf(row.background), 0, std::string(row.name) + " (outside the quad)");
}

// The states the program's device set-up leaves on stage 0.
const std::vector<StageSetting> kModulateBoth = {{0, D3DTSS_COLOROP, D3DTOP_MODULATE},
                                                 {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
                                                 {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
                                                 {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE}};
// Joined after kModulateBoth to replace its alpha operation. SELECTARG1 reads only the first
// argument. The blending row with texel alpha 0x80 has a diffuse alpha of 0x20, so the wrong
// source would give a red of 32 where 128 is expected.
const std::vector<StageSetting> kTextureAlpha = {{0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                                                 {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
                                                 {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE}};
// The counterpart for diffuse alpha. Its row pairs a texel alpha of 0x10 with a diffuse alpha of
// 0xC0; white over black then gives 0xC0 in each channel, and 0x10 if the texel's alpha were used.
const std::vector<StageSetting> kDiffuseAlpha = {{0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                                                 {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE}};
// The opacity stage of the scene's transparent meshes: colour from stage 0, alpha
// from the stage-1 texture.
const std::vector<StageSetting> kOpacityStage = {
    {1, D3DTSS_TEXCOORDINDEX, 0},          {1, D3DTSS_COLOROP, D3DTOP_SELECTARG2},
    {1, D3DTSS_COLORARG1, D3DTA_TEXTURE},  {1, D3DTSS_COLORARG2, D3DTA_CURRENT},
    {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR},
    {1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2}, {1, D3DTSS_ALPHAARG1, D3DTA_CURRENT},
    {1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE}};

// Takes a by value, so the shared constant lists are not changed. The entries of b come last and
// therefore override those of a, as with the stage 0 ALPHAOP that kModulateBoth sets to MODULATE.
std::vector<StageSetting> Join(std::vector<StageSetting> a, const std::vector<StageSetting>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Expected colours are worked out by hand or with Mul and Lerp. Adding 0xFF405060 to 0xFF201008
// gives 0x60, 0x60, 0x68. With SRCALPHA and ONE, the source is scaled by its alpha first: red is
// 0x20 + 64 = 0x60 and green 0x20 + 32 = 0x40. Sums written this way must stay at or below 0xFF,
// since the formula in the row does not clamp as the target does. The X8R8G8B8 texel has 0x00 in
// its top byte, so reading that byte as alpha would leave only the background.
INSTANTIATE_TEST_SUITE_P(
    Rows, D3d8Stages,
    ::testing::Values(
        StageRow{.name = "MODULATE of texture and diffuse",
                 .texel = 0xFF80C040, .diffuse = 0xFF8080FF, .stages = kModulateBoth,
                 .expected = {Mul(0x80, 0x80), Mul(0xC0, 0x80), Mul(0x40, 0xFF)}},
        StageRow{.name = "no texture: MODULATE(TEXTURE, DIFFUSE) gives the diffuse colour",
                 .diffuse = 0xFF336699, .stages = kModulateBoth, .expected = {0x33, 0x66, 0x99}},
        StageRow{.name = "stage 0 DISABLE gives the diffuse colour",
                 .texel = 0xFFFFFFFF, .diffuse = 0xFF336699, .stages = {{0, D3DTSS_COLOROP, D3DTOP_DISABLE}},
                 .expected = {0x33, 0x66, 0x99}},
        StageRow{.name = "SELECTARG2 of TFACTOR",
                 .texel = 0xFFFFFFFF, .stages = {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG2},
                                                 {0, D3DTSS_COLORARG2, D3DTA_TFACTOR}},
                 .textureFactor = 0xFF102030, .expected = {0x10, 0x20, 0x30}},
        StageRow{.name = "alpha from the texture with SELECTARG1, source-alpha blending",
                 .texel = 0x80FF8000, .diffuse = 0x20FFFFFF, .background = 0xFF0000FF,
                 .stages = Join(kModulateBoth, kTextureAlpha), .blend = true, .source = D3DBLEND_SRCALPHA,
                 .destination = D3DBLEND_INVSRCALPHA,
                 .expected = {Lerp(0xFF, 0, 0x80), Lerp(0x80, 0, 0x80), Lerp(0, 0xFF, 0x80)}},
        StageRow{.name = "alpha from the diffuse colour, source-alpha blending",
                 .texel = 0x10FFFFFF, .diffuse = 0xC0FFFFFF, .background = 0xFF000000,
                 .stages = Join(kModulateBoth, kDiffuseAlpha), .blend = true, .source = D3DBLEND_SRCALPHA,
                 .destination = D3DBLEND_INVSRCALPHA, .expected = {0xC0, 0xC0, 0xC0}},
        StageRow{.name = "X8R8G8B8 texel blends with alpha 1",
                 .format = D3DFMT_X8R8G8B8, .texel = 0x00FF4000, .background = 0xFF0000FF,
                 .stages = Join(kModulateBoth, kTextureAlpha), .blend = true, .source = D3DBLEND_SRCALPHA,
                 .destination = D3DBLEND_INVSRCALPHA, .expected = {0xFF, 0x40, 0x00}},
        StageRow{.name = "additive blending ONE, ONE",
                 .texel = 0xFF405060, .diffuse = 0xFFFFFFFF, .background = 0xFF201008, .stages = kModulateBoth,
                 .blend = true, .source = D3DBLEND_ONE, .destination = D3DBLEND_ONE,
                 .expected = {0x60, 0x60, 0x68}},
        StageRow{.name = "ONE, ZERO replaces the target whatever the source alpha",
                 .texel = 0x20FF8000, .background = 0xFF0000FF, .stages = Join(kModulateBoth, kTextureAlpha),
                 .blend = true, .expected = {0xFF, 0x80, 0x00}},
        StageRow{.name = "ONE, ZERO under REVSUBTRACT gives black (0 - source)",
                 .texel = 0xFFFF8000, .background = 0xFF0000FF, .stages = kModulateBoth, .blend = true,
                 .operation = D3DBLENDOP_REVSUBTRACT, .expected = {0, 0, 0}},
        StageRow{.name = "source alpha added: SRCALPHA, ONE",
                 .texel = 0xFFFFFFFF, .diffuse = 0x40FF8000, .background = 0xFF202020,
                 .stages = Join(kModulateBoth, kDiffuseAlpha), .blend = true, .source = D3DBLEND_SRCALPHA,
                 .destination = D3DBLEND_ONE,
                 .expected = {0x20 + Mul(0xFF, 0x40), 0x20 + Mul(0x80, 0x40), 0x20}},
        StageRow{.name = "alpha test GREATER 22: texel alpha 22 is discarded",
                 .texel = 0x16FFFFFF, .background = 0xFF000080, .stages = Join(kModulateBoth, kTextureAlpha),
                 .alphaTest = true, .alphaRef = 22, .expected = {0, 0, 0x80}},
        StageRow{.name = "alpha test GREATER 22: texel alpha 23 is drawn",
                 .texel = 0x17FFFFFF, .background = 0xFF000080, .stages = Join(kModulateBoth, kTextureAlpha),
                 .alphaTest = true, .alphaRef = 22, .expected = {0xFF, 0xFF, 0xFF}},
        StageRow{.name = "opacity stage: colour from stage 0, alpha from the stage-1 texture",
                 .texel = 0xFFFF8040, .stage1Texel = 0x80000000, .diffuse = 0xFFFFFFFF,
                 .background = 0xFF0000FF, .stages = Join(kModulateBoth, kOpacityStage), .blend = true,
                 .source = D3DBLEND_SRCALPHA, .destination = D3DBLEND_INVSRCALPHA, .textureFactor = 0,
                 .expected = {Lerp(0xFF, 0, 0x80), Lerp(0x80, 0, 0x80), Lerp(0x40, 0xFF, 0x80)}},
        StageRow{.name = "opacity stage with alpha test: stage-1 alpha 22 is discarded",
                 .texel = 0xFFFF8040, .stage1Texel = 0x16000000, .background = 0xFF0000FF,
                 .stages = Join(kModulateBoth, kOpacityStage), .blend = true, .source = D3DBLEND_SRCALPHA,
                 .destination = D3DBLEND_INVSRCALPHA, .alphaTest = true, .alphaRef = 22, .textureFactor = 0,
                 .expected = {0, 0, 0xFF}}),
    RowName<StageRow>);

}  // namespace
}  // namespace d3d8_test
