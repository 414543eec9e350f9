// Resources: buffers and texture levels keep their contents across locks, locked
// changes reach the drawing, and a texture render target shares the screen's depth
// buffer, keeps its pixels between visits and is then shown through a quad.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/d3d8/device_fixture.h"

namespace d3d8_test {
namespace {

// Adds nothing to DeviceTest. Its tests run on the device the base fixture opens, while
// D3d8RenderTarget further down replaces SetUp to get a screen of a known 512 × 512 size.
class D3d8Resources : public DeviceTest {};

// D3DLOCK_DISCARD lets a driver hand back memory with undefined contents, but a managed buffer is
// expected to ignore that and return the bytes written before. The test writes a pattern under one
// discard lock and reads it back under a second.
TEST_F(D3d8Resources, ManagedVertexBufferKeepsItsContentsUnderDiscard) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer(112, 0, 0x144, D3DPOOL_MANAGED, &buffer), D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
  // The cast wraps the pattern at 256: byte 85 holds 255 and byte 86 holds 258 − 256 = 2. No two
  // of the 112 bytes are equal, so data returned from a wrong offset cannot match.
  for (int i = 0; i < 112; ++i) data[i] = static_cast<BYTE>(i * 3);
  ASSERT_EQ(buffer->Unlock(), D3D_OK);
  ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
  for (int i = 0; i < 112; ++i) ASSERT_EQ(data[i], static_cast<BYTE>(i * 3)) << "byte " << i;
  ASSERT_EQ(buffer->Unlock(), D3D_OK);
  // A part lock points at its offset.
  ASSERT_EQ(buffer->Lock(28, 28, &data, 0), D3D_OK);
  // Byte 28 holds 84. A lock that ignored its offset would show byte 0, which is 0.
  EXPECT_EQ(data[0], static_cast<BYTE>(28 * 3));
  ASSERT_EQ(buffer->Unlock(), D3D_OK);
}

// Follows one index buffer through refused and accepted locks. The order matters, since each check
// relies on the lock state the call before it left behind.
TEST_F(D3d8Resources, LocksAreCheckedAndBalanced) {
  IDirect3DIndexBuffer8* indices = nullptr;
  ASSERT_EQ(device_->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
  BYTE* data = nullptr;
  // Offset 8 plus size 8 ends at byte 16 of a 12-byte buffer.
  EXPECT_EQ(indices->Lock(8, 8, &data, 0), D3DERR_INVALIDCALL) << "past the end";
  EXPECT_EQ(data, nullptr);
  // The refused lock must not count as a lock, so there is nothing here to unlock.
  EXPECT_EQ(indices->Unlock(), D3DERR_INVALIDCALL) << "not locked";
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
  EXPECT_EQ(indices->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL) << "locked twice";
  // One Unlock is enough, because the refused second lock left the first one in force and added
  // nothing to be balanced.
  EXPECT_EQ(indices->Unlock(), D3D_OK);
  IDirect3DIndexBuffer8* wide = nullptr;
  // Twelve bytes would hold three whole 32-bit indices, so the refusal is due to the format and
  // not the size.
  EXPECT_EQ(device_->CreateIndexBuffer(12, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &wide), D3DERR_INVALIDCALL);
}

TEST_F(D3d8Resources, TextureLevelsHaveTheFullChainAndTheirSizes) {
  IDirect3DTexture8* texture = nullptr;
  // A level count of 0 asks for the whole chain down to 1 × 1. The longer side decides its length:
  // 64 halves six times to reach 1, which makes seven levels.
  ASSERT_EQ(device_->CreateTexture(64, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  ASSERT_EQ(texture->GetLevelCount(), 7u);
  const UINT widths[7] = {64, 32, 16, 8, 4, 2, 1};
  // The height reaches 1 at level 4 and stays there while the width goes on halving; it must not
  // drop to 0.
  const UINT heights[7] = {16, 8, 4, 2, 1, 1, 1};
  for (UINT level = 0; level < 7; ++level) {
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, widths[level]) << "level " << level;
    EXPECT_EQ(desc.Height, heights[level]) << "level " << level;
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
    // Rows are packed with no padding at 4 bytes a texel, so level 3, 8 texels wide, has a pitch
    // of 32.
    EXPECT_EQ(locked.Pitch, static_cast<INT>(widths[level] * 4));
    ASSERT_EQ(texture->UnlockRect(level), D3D_OK);
  }
  D3DSURFACE_DESC desc{};
  // The seven levels are numbered 0 to 6, so 7 is the first index past the end.
  EXPECT_EQ(texture->GetLevelDesc(7, &desc), D3DERR_INVALIDCALL);
  IDirect3DTexture8* other = nullptr;
  EXPECT_EQ(device_->CreateTexture(16, 16, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &other), D3DERR_INVALIDCALL);
}

// Every pool hands out a level's old contents when it is locked again (a default-pool
// level is read back from the driver), and draws what the lock changed.
class D3d8TextureLocks : public DeviceTest, public ::testing::WithParamInterface<D3DPOOL> {};

// Changes half of a level through a partial lock, then checks the result twice: in memory by a
// second lock, and on the screen by drawing it.
TEST_P(D3d8TextureLocks, LevelLockedChangedAndUnlockedDrawsTheChange) {
  IDirect3DTexture8* texture = MakeSolidTexture(8, 8, D3DFMT_X8R8G8B8, 0xFF102030, GetParam());
  D3DLOCKED_RECT locked{};
  // The right and bottom edges are exclusive, so this covers columns 4 to 7 of rows 0 to 7.
  const RECT rightHalf{4, 0, 8, 8};
  ASSERT_EQ(texture->LockRect(0, &locked, &rightHalf, 0), D3D_OK);
  // The lock hands out the old contents.
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[0], 0xFF102030u);
  // pBits points at the first texel of the locked rectangle, not of the level, so x from 0 to 3
  // lands in columns 4 to 7. Moving to the next row still takes the full Pitch, not the width of
  // the rectangle.
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < 4; ++x) row[x] = 0xFFC08040;
  }
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  // Locked again, the whole level holds both halves.
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[0], 0xFF102030u);
  // Index 7 * 8 + 7 = 63 is the last texel, provided the rows are packed at 8 texels each.
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[7 * 8 + 7], 0xFFC08040u);
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  UseScreenStates();
  device_->SetTexture(0, texture);
  DrawScreenQuad(0, 0, 128, 128, 0xFFFFFFFF);
  device_->EndScene();
  // Eight texels over 128 pixels are 16 pixels each, so x = 30 falls in column 1 and x = 100 in
  // column 6. Both lie well away from the border at x = 64, where filtering could mix the two
  // colours.
  ExpectPixel(30, 64, {0x10, 0x20, 0x30}, 0, "left half keeps the old texels");
  ExpectPixel(100, 64, {0xC0, 0x80, 0x40}, 0, "right half shows the change");
}

// A filled level is what a lock of the whole level, written and unlocked, leaves.
TEST_P(D3d8TextureLocks, FilledLevelIsLockedAndDrawnAsWritten) {
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 2, 2, 0, D3DFMT_A8R8G8B8, GetParam(), &texture), D3D_OK);
  std::vector<uint32_t> level0 = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF,
                                  0xFF000000, 0xFF808080, 0xFF404040, 0xFF202020};
  // The copy has to be taken before the call below, which moves level0 away and leaves it unfit
  // for comparison.
  const std::vector<uint32_t> expected = level0;
  ASSERT_EQ(texture->FillLevel(0, std::move(level0)), D3D_OK);
  EXPECT_EQ(texture->FillLevel(1, std::vector<uint32_t>(3, 0xFFFFFFFF)), D3DERR_INVALIDCALL) << "2 × 1 needs 2 texels";
  // The texture was created with two levels, 4 × 2 and 2 × 1, so 1 is the last valid index.
  EXPECT_EQ(texture->FillLevel(2, std::vector<uint32_t>(1, 0xFFFFFFFF)), D3DERR_INVALIDCALL) << "no level 2";
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // Passes a fresh copy, which keeps expected intact for the comparison that follows. The texel
  // count is right, so only the open lock can cause the refusal.
  EXPECT_EQ(texture->FillLevel(0, std::vector<uint32_t>(expected)), D3DERR_INVALIDCALL) << "the level is locked";
  const auto* texels = static_cast<const uint32_t*>(locked.pBits);
  // Reads the 8 texels as one run, which relies on a pitch of exactly 4 texels, or 16 bytes.
  EXPECT_EQ(std::vector<uint32_t>(texels, texels + 8), expected);
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  UseScreenStates();
  device_->SetTexture(0, texture);
  // Each texel covers 32 × 32 pixels, and point sampling keeps neighbouring colours from mixing.
  // Pixel (48, 16) then shows column 1 of row 0, and (112, 48) shows column 3 of row 1.
  device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  DrawScreenQuad(0, 0, 128, 64, 0xFFFFFFFF);
  device_->EndScene();
  ExpectPixel(16, 16, {0, 0, 0xFF}, 0, "top-left texel");
  ExpectPixel(48, 16, {0, 0xFF, 0}, 0, "second texel");
  ExpectPixel(112, 48, {0x20, 0x20, 0x20}, 0, "bottom-right texel");
}

// Supplies the suffix of the test names. Any pool other than the default one becomes "Managed", so
// a third pool added to the list needs a name of its own here: gtest requires unique names.
std::string PoolName(const ::testing::TestParamInfo<D3DPOOL>& pool) {
  return pool.param == D3DPOOL_DEFAULT ? "Default" : "Managed";
}

INSTANTIATE_TEST_SUITE_P(Pools, D3d8TextureLocks, ::testing::Values(D3DPOOL_MANAGED, D3DPOOL_DEFAULT), PoolName);

// Releasing a texture that is still bound must both free it and clear the stage, or the next draw
// would sample a texture that is gone.
TEST_F(D3d8Resources, ReleasedTextureIsUnbound) {
  IDirect3DTexture8* texture = MakeSolidTexture(4, 4, D3DFMT_A8R8G8B8, 0xFFFF0000);
  device_->SetTexture(0, texture);
  // A count of 0 while the texture is bound shows that the binding adds no counted reference. The
  // pointer must not be used after this line.
  EXPECT_EQ(texture->Release(), 0u);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  UseScreenStates();
  // Green tells the cases apart: the red texture multiplied by green would give black, and the
  // texture alone would give red.
  DrawScreenQuad(0, 0, 128, 128, 0xFF00FF00);
  device_->EndScene();
  ExpectPixel(64, 64, {0, 255, 0}, 0, "drawn with no texture");
}

// Fixture for tests that switch between the screen and texture targets. It keeps the screen's own
// colour and depth surfaces, so that a test can lend the depth surface to a texture target and
// later return to the screen.
class D3d8RenderTarget : public DeviceTest {
 protected:
  void SetUp() override {
    // The screen must be at least as large as the targets the tests pair with its depth surface,
    // since a target larger than its depth surface is refused. 512 leaves room for the default
    // 412.
    OpenDevice(512, 512);
    ASSERT_EQ(device_->GetRenderTarget(&screenColour_), D3D_OK);
    ASSERT_EQ(device_->GetDepthStencilSurface(&screenDepth_), D3D_OK);
  }

  // A new 412 × 412 (or `size`) render target texture and its surface.
  IDirect3DSurface8* NewTarget(IDirect3DTexture8** texture, UINT size = 412) {
    // Stays null when either step fails, which is why callers check the result before they use it.
    IDirect3DSurface8* surface = nullptr;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so need a
    // void function. The null check below takes over the job of stopping; it reads *texture even
    // after a failure, so callers must start it at null.
    EXPECT_EQ(device_->CreateTexture(size, size, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, texture),
              D3D_OK);
    if (*texture != nullptr) {
      EXPECT_EQ((*texture)->GetSurfaceLevel(0, &surface), D3D_OK);
    }
    return surface;
  }

  // A pre-transformed quad of one colour at depth z.
  void DrawQuadAt(float x0, float y0, float x1, float y1, float z, D3DCOLOR colour) {
    // The corners run clockwise from the top left, so the fan makes the triangles 0-1-2 and 0-2-3.
    // All texture coordinates are 0, so a bound texture would be sampled at a single point.
    const ScreenVertex v[4] = {{x0, y0, z, 1, colour, 0, 0}, {x1, y0, z, 1, colour, 0, 0},
                               {x1, y1, z, 1, colour, 0, 0}, {x0, y1, z, 1, colour, 0, 0}};
    DrawVertices(D3DPT_TRIANGLEFAN, 2, v, sizeof v, 0x144, sizeof(ScreenVertex));
  }

  // Set in SetUp; passing both to SetRenderTarget makes the screen the target again.
  IDirect3DSurface8* screenColour_ = nullptr;
  IDirect3DSurface8* screenDepth_ = nullptr;
};

// Draws into a texture target with the screen's depth surface attached, shows the texture on the
// screen, then draws on the screen with the depth test on to find out which depths the first pass
// left.
TEST_F(D3d8RenderTarget, TextureTargetSharesTheScreenDepthAndShowsThroughAQuad) {
  IDirect3DTexture8* content = nullptr;
  IDirect3DSurface8* contentSurface = NewTarget(&content);
  ASSERT_NE(contentSurface, nullptr);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(content->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL) << "render targets cannot be locked";

  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  ASSERT_EQ(device_->SetRenderTarget(contentSurface, screenDepth_), D3D_OK);
  D3DVIEWPORT8 viewport{};
  ASSERT_EQ(device_->GetViewport(&viewport), D3D_OK);
  // Setting a target resets the viewport to that target's size, so it reads 412 here and not the
  // screen's 512.
  EXPECT_EQ(viewport.Width, 412u);
  EXPECT_EQ(viewport.Height, 412u);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF8C8C8C, 1.0f, 0), D3D_OK);
  UseScreenStates();
  device_->SetRenderState(D3DRS_ZENABLE, TRUE);
  // A near red square in the top-left part, then a far green square over all:
  // the depth test keeps the red one in front.
  DrawQuadAt(0, 0, 200, 100, 0.2f, 0xFFFF0000);
  DrawQuadAt(0, 0, 300, 300, 0.8f, 0xFF00FF00);

  ASSERT_EQ(device_->SetRenderTarget(screenColour_, screenDepth_), D3D_OK);
  // With depth off, the quad that shows the content neither tests nor writes depth. The depths of
  // the content pass therefore stay as they were for the second half of the test.
  device_->SetRenderState(D3DRS_ZENABLE, FALSE);
  device_->SetTexture(0, content);
  // The quad is 412 pixels on each side, the size of the content, so texels map one to one and
  // content (x, y) appears at screen (50 + x, 60 + y).
  DrawScreenQuad(50, 60, 462, 472, 0xFFFFFFFF);
  device_->EndScene();

  const std::vector<uint32_t> pixels = Pixels();
  struct Probe {
    const char* name;
    int x, y;
    uint32_t expected;
  };
  // Coordinates are written as the quad's offset plus the content position. Content (250, 50) is
  // right of the red square's edge at 200, (100, 200) is below its edge at 100, and (350, 350) is
  // beyond the green square's edge at 300.
  const Probe probes[] = {{"near square, top-left of the content", 50 + 10, 60 + 10, 0xFFFF0000},
                          {"far square where the near one is not", 50 + 250, 60 + 50, 0xFF00FF00},
                          {"far square below the near one", 50 + 100, 60 + 200, 0xFF00FF00},
                          {"cleared content", 50 + 350, 60 + 350, 0xFF8C8C8C},
                          {"outside the window quad", 20, 20, 0xFF000000}};
  for (const Probe& p : probes) EXPECT_EQ(PixelAt(pixels, p.x, p.y), p.expected) << p.name;
  // The screen's depth buffer was written through the content target.
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  device_->SetTexture(0, nullptr);
  device_->SetRenderState(D3DRS_ZENABLE, TRUE);
  // Depth 0.5 lies between the two squares: it fails against 0.2 and passes against 0.8 and 1.0.
  DrawQuadAt(0, 0, 512, 512, 0.5f, 0xFF0000FF);
  device_->EndScene();
  const std::vector<uint32_t> after = Pixels();
  // Depth at screen (x, y) is what the content pass wrote at content (x, y).
  EXPECT_EQ(PixelAt(after, 10, 10), 0xFF000000u) << "behind the near square's depth (0.2)";
  EXPECT_EQ(PixelAt(after, 250, 50), 0xFF0000FFu) << "in front of the far square's depth (0.8)";
  EXPECT_EQ(PixelAt(after, 400, 400), 0xFF0000FFu) << "in front of the cleared depth (1.0)";
}

// A texture target visited several times with the screen's larger depth surface,
// another target of the same size drawn between the visits: a visit that does not
// clear all of it keeps the pixels of the visits before; a clear of all of it
// replaces them.
TEST_F(D3d8RenderTarget, TextureTargetKeepsItsPixelsBetweenVisitsUnlessWhollyCleared) {
  IDirect3DTexture8* content = nullptr;
  IDirect3DTexture8* other = nullptr;
  IDirect3DSurface8* contentSurface = NewTarget(&content, 100);
  IDirect3DSurface8* otherSurface = NewTarget(&other, 100);
  ASSERT_TRUE(contentSurface != nullptr && otherSurface != nullptr);
  // Covers the probe at (10, 10) but not the one at (60, 60), so a clear that ignored its
  // rectangle would show at the second.
  const D3DRECT corner{0, 0, 30, 30};
  struct Visit {
    const char* name;
    std::function<void()> draw;
    uint32_t atCorner;  // content (10, 10)
    uint32_t inside;    // content (60, 60)
  };
  // The rows build on one another and must stay in this order. After the first visit all is red;
  // the second and third change only the corner, to blue and then green, so (60, 60) must still
  // show the red of the first visit. The last turns both white.
  const Visit visits[] = {
      {"whole clear", [&] { device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0); }, 0xFFFF0000,
       0xFFFF0000},
      {"quad drawn without a clear", [&] { DrawScreenQuad(0, 0, 20, 20, 0xFF0000FF); }, 0xFF0000FF, 0xFFFF0000},
      {"clear of one corner", [&] { device_->Clear(1, &corner, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0); },
       0xFF00FF00, 0xFFFF0000},
      {"whole clear with depth",
       [&] { device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0); }, 0xFFFFFFFF,
       0xFFFFFFFF},
  };
  for (const Visit& visit : visits) {
    // The screen is the current target here, on later turns because the loop ends by returning to
    // it. Clearing it stops the image of the turn before from satisfying the probes.
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    UseScreenStates();
    // The turn before leaves the other target's texture on stage 0, where it would tint the quads
    // drawn below.
    device_->SetTexture(0, nullptr);
    ASSERT_EQ(device_->SetRenderTarget(contentSurface, screenDepth_), D3D_OK);
    visit.draw();
    ASSERT_EQ(device_->SetRenderTarget(otherSurface, screenDepth_), D3D_OK);
    // Yellow should vanish under the magenta quad; yellow at the probe would mean that the clear
    // arrived but the draw did not.
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFF00, 1.0f, 0), D3D_OK);
    DrawScreenQuad(0, 0, 100, 100, 0xFFFF00FF);
    ASSERT_EQ(device_->SetRenderTarget(screenColour_, screenDepth_), D3D_OK);
    device_->SetTexture(0, content);
    DrawScreenQuad(0, 0, 100, 100, 0xFFFFFFFF);
    device_->SetTexture(0, other);
    // Both targets are shown at their own size, this one shifted right by 100, so the probe at
    // (160, 60) reads its texel (60, 60).
    DrawScreenQuad(100, 0, 200, 100, 0xFFFFFFFF);
    device_->EndScene();
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(PixelAt(pixels, 10, 10), visit.atCorner) << visit.name;
    EXPECT_EQ(PixelAt(pixels, 60, 60), visit.inside) << visit.name;
    EXPECT_EQ(PixelAt(pixels, 160, 60), 0xFFFF00FFu) << visit.name << ": the other target";
  }
}

// Depth written through a texture target and through the screen in turn: each pass
// tests against what the others wrote into the shared depth surface.
TEST_F(D3d8RenderTarget, TargetAndScreenSeeEachOthersDepth) {
  IDirect3DTexture8* content = nullptr;
  IDirect3DSurface8* contentSurface = NewTarget(&content, 100);
  ASSERT_NE(contentSurface, nullptr);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  UseScreenStates();
  device_->SetTexture(0, nullptr);
  device_->SetRenderState(D3DRS_ZENABLE, TRUE);
  ASSERT_EQ(device_->SetRenderTarget(contentSurface, screenDepth_), D3D_OK);
  // Resets the target to grey and the depth it covers to 1.0, the value the passes below are
  // compared with.
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF404040, 1.0f, 0), D3D_OK);
  DrawQuadAt(0, 0, 50, 50, 0.2f, 0xFFFF0000);  // near, top-left of the target
  ASSERT_EQ(device_->SetRenderTarget(screenColour_, screenDepth_), D3D_OK);
  DrawQuadAt(50, 0, 100, 50, 0.1f, 0xFF0000FF);  // nearer, on the screen over the target's top right
  // Depth 0.5 fails against the 0.2 written through the target, so the screen stays black here.
  DrawQuadAt(0, 0, 50, 50, 0.5f, 0xFFFFFF00);    // behind what the target wrote there
  ASSERT_EQ(device_->SetRenderTarget(contentSurface, screenDepth_), D3D_OK);
  // Passes only where the depth is still 1.0, which is the lower half. The top left holds 0.2 from
  // the target and the top right 0.1 from the screen, so the target keeps its red and its grey
  // there.
  DrawQuadAt(0, 0, 100, 100, 0.5f, 0xFF00FF00);  // far, over all of the target
  ASSERT_EQ(device_->SetRenderTarget(screenColour_, screenDepth_), D3D_OK);
  device_->SetRenderState(D3DRS_ZENABLE, FALSE);
  device_->SetTexture(0, content);
  // Shows the target at an offset of 200, clear of the quads drawn straight to the screen. Probe
  // (275, 225) is therefore target (75, 25).
  DrawScreenQuad(200, 200, 300, 300, 0xFFFFFFFF);
  device_->EndScene();
  const std::vector<uint32_t> pixels = Pixels();
  EXPECT_EQ(PixelAt(pixels, 25, 25), 0xFF000000u) << "the screen's quad behind the target's near one";
  EXPECT_EQ(PixelAt(pixels, 75, 25), 0xFF0000FFu) << "the screen's own quad";
  EXPECT_EQ(PixelAt(pixels, 225, 225), 0xFFFF0000u) << "the target's near quad before its far one";
  EXPECT_EQ(PixelAt(pixels, 275, 225), 0xFF404040u) << "the target's far quad behind the screen's quad";
  EXPECT_EQ(PixelAt(pixels, 250, 275), 0xFF00FF00u) << "the target's far quad where nothing is nearer";
}

// The target is 1024 wide against a depth surface of 512 but only 16 high, so one side that is too
// large is enough for a refusal.
TEST_F(D3d8RenderTarget, DepthSmallerThanTheTargetIsRefused) {
  IDirect3DTexture8* big = nullptr;
  ASSERT_EQ(device_->CreateTexture(1024, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &big),
            D3D_OK);
  IDirect3DSurface8* surface = nullptr;
  IDirect3DSurface8* depth = nullptr;
  ASSERT_EQ(big->GetSurfaceLevel(0, &surface), D3D_OK);
  ASSERT_EQ(device_->GetDepthStencilSurface(&depth), D3D_OK);
  EXPECT_EQ(device_->SetRenderTarget(surface, depth), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->SetRenderTarget(surface, nullptr), D3D_OK) << "no depth is allowed";
  // The clear asks for depth alone, and the call before has just detached the depth surface.
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL) << "no depth surface";
}

}  // namespace
}  // namespace d3d8_test
