// Draws that only magnify their texture sample it without the mip chain: which draws
// qualify (a table over the footprint rule), and on the headless device that such a
// draw shows level 0 while a minifying draw next to it still shows the chain's
// smaller levels, in either order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/d3d8/texture_footprint.h"
#include "tests/d3d8/device_fixture.h"

namespace d3d8_test {
namespace {

// The rows are filled by position, and the expected result follows a member that has a default, so
// every row has to spell out both flags.
struct FootprintRow {
  const char* name;
  D3DPRIMITIVETYPE type;
  std::vector<ScreenVertex> vertices;
  float texels;  // the texture is texels × texels
  bool noCoordinates = false;
  bool magnifies;
};

// The parameters end with rhw so that most rows can leave it at 1, although it sits before the
// colour and the coordinates in the vertex itself.
ScreenVertex At(float x, float y, float u, float v, float rhw = 1.0f) { return {x, y, 1.0f, rhw, 0, u, v}; }

// The corners go round the rectangle, as a fan needs them, and the whole texture is stretched over
// it. Texels per pixel are therefore the texture's size divided by the side.
std::vector<ScreenVertex> Quad(float x0, float y0, float x1, float y1) {
  return {At(x0, y0, 0, 0), At(x1, y0, 1, 0), At(x1, y1, 1, 1), At(x0, y1, 0, 1)};
}

// A square of side `side` turned by 45°, the texture across it.
std::vector<ScreenVertex> TurnedQuad(float side) {
  // This is half the diagonal. For side 64 it is about 45.25, and neighbouring corners are 45.25 *
  // sqrt(2) = 64 pixels apart. Measuring the bounding box instead would give 90.5 and hide a
  // minified quad.
  const float h = side / std::sqrt(2.0f);
  return {At(100, 100 - h, 0, 0), At(100 + h, 100, 1, 0), At(100, 100 + h, 1, 1), At(100 - h, 100, 0, 1)};
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A single minifying direction or triangle is enough for false: the 128 by 32 quad has half a
// texel per pixel across but two down. The allowance lies between 64 / 63.96, about 1.0006 texels
// per pixel, and 64 / 63.8, about 1.003. The rows with unequal or zero rhw are 128 pixels wide, so
// they would pass on size alone.
const FootprintRow kFootprintRows[] = {
    {"one texel per pixel", D3DPT_TRIANGLEFAN, Quad(10, 20, 74, 84), 64, false, true},
    {"magnified twice", D3DPT_TRIANGLEFAN, Quad(0, 0, 128, 128), 64, false, true},
    {"minified twice", D3DPT_TRIANGLEFAN, Quad(0, 0, 32, 32), 64, false, false},
    {"squeezed in one direction only", D3DPT_TRIANGLEFAN, Quad(0, 0, 128, 32), 64, false, false},
    {"within the rounding allowance", D3DPT_TRIANGLEFAN, Quad(0, 0, 63.96f, 63.96f), 64, false, true},
    {"just beyond it", D3DPT_TRIANGLEFAN, Quad(0, 0, 63.8f, 63.8f), 64, false, false},
    {"turned 45 degrees, one texel per pixel", D3DPT_TRIANGLEFAN, TurnedQuad(64), 64, false, true},
    {"turned 45 degrees, minified", D3DPT_TRIANGLEFAN, TurnedQuad(40), 64, false, false},
    {"list: the second triangle minifies", D3DPT_TRIANGLELIST,
     {At(0, 0, 0, 0), At(64, 0, 1, 0), At(0, 64, 0, 1), At(0, 0, 0, 0), At(16, 0, 1, 0), At(0, 16, 0, 1)}, 64,
     false, false},
    {"list of two magnifying triangles", D3DPT_TRIANGLELIST,
     {At(0, 0, 0, 0), At(64, 0, 1, 0), At(0, 64, 0, 1), At(64, 0, 1, 0), At(64, 64, 1, 1), At(0, 64, 0, 1)}, 64,
     false, true},
    {"strip", D3DPT_TRIANGLESTRIP, {At(0, 0, 0, 0), At(64, 0, 1, 0), At(0, 64, 0, 1), At(64, 64, 1, 1)}, 64, false,
     true},
    {"strip whose last triangle minifies", D3DPT_TRIANGLESTRIP,
     {At(0, 0, 0, 0), At(64, 0, 1, 0), At(0, 64, 0, 1), At(4, 4, 1, 1)}, 64, false, false},
    {"a triangle of no area covers nothing", D3DPT_TRIANGLEFAN,
     {At(0, 0, 0, 0), At(64, 0, 1, 0), At(64, 64, 1, 1), At(64, 64, 0, 0)}, 64, false, true},
    {"rhw differs: perspective", D3DPT_TRIANGLEFAN,
     {At(0, 0, 0, 0, 1.0f), At(128, 0, 1, 0, 0.5f), At(128, 128, 1, 1, 0.5f), At(0, 128, 0, 1, 1.0f)}, 64, false,
     false},
    {"rhw zero", D3DPT_TRIANGLEFAN,
     {At(0, 0, 0, 0, 0), At(128, 0, 1, 0, 0), At(128, 128, 1, 1, 0), At(0, 128, 0, 1, 0)}, 64, false, false},
    {"a coordinate not a number", D3DPT_TRIANGLEFAN, {At(0, 0, 0, 0), At(64, 0, kNaN, 0), At(64, 64, 1, 1)}, 64,
     false, false},
    {"a position not a number", D3DPT_TRIANGLEFAN, {At(0, 0, 0, 0), At(kNaN, 0, 1, 0), At(64, 64, 1, 1)}, 64, false,
     false},
    {"no coordinates: one texel everywhere", D3DPT_TRIANGLEFAN, Quad(0, 0, 4, 4), 64, true, true},
    {"lines are not judged", D3DPT_LINELIST, Quad(0, 0, 128, 128), 64, false, false},
    {"fewer than three vertices", D3DPT_TRIANGLEFAN, {At(0, 0, 0, 0), At(64, 0, 1, 0)}, 64, false, false},
};

class TextureFootprint : public ::testing::TestWithParam<FootprintRow> {};

TEST_P(TextureFootprint, MagnifiesOnlyWhereEveryTriangleDoes) {
  const FootprintRow& row = GetParam();
  d3d8::ScreenDraw draw;
  // The draw only points into the row's vector, which has to outlive the call. As the vertices are
  // plain bytes here, the stride and offsets below are what gives them their layout.
  draw.vertices = reinterpret_cast<const uint8_t*>(row.vertices.data());
  draw.vertexCount = row.vertices.size();
  draw.stride = sizeof(ScreenVertex);
  draw.positionOffset = 0;
  // An offset of -1 says that the vertices carry no coordinates. The 4 by 4 quad then magnifies
  // although a 64-texel texture spread over it would have 16 texels per pixel.
  draw.texCoordOffset = row.noCoordinates ? -1 : static_cast<int>(offsetof(ScreenVertex, u));
  draw.type = row.type;
  EXPECT_EQ(d3d8::ScreenTrianglesMagnify(draw, row.texels, row.texels), row.magnifies) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, TextureFootprint, ::testing::ValuesIn(kFootprintRows), RowName<FootprintRow>);

// The comparison covers all four channels, alpha included, and an empty draw has no colour to
// share.
TEST(ScreenDrawColour, SharedOnlyWhenEveryVertexHasTheSameColour) {
  struct Row {
    const char* name;
    std::vector<D3DCOLOR> colours;
    bool shared;
  };
  const Row rows[] = {{"four equal", {0xFF336699, 0xFF336699, 0xFF336699, 0xFF336699}, true},
                      {"the last differs in alpha only", {0xFF336699, 0xFF336699, 0x80336699}, false},
                      {"the first differs", {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}, false},
                      {"one vertex", {0x12345678}, true},
                      {"no vertices", {}, false}};
  for (const Row& row : rows) {
    std::vector<ScreenVertex> vertices;
    // Only the colour matters to this check; the position and coordinates are filler.
    for (const D3DCOLOR c : row.colours) vertices.push_back({0, 0, 1, 1, c, 0, 0});
    d3d8::ScreenDraw draw;
    draw.vertices = reinterpret_cast<const uint8_t*>(vertices.data());
    draw.vertexCount = vertices.size();
    draw.stride = sizeof(ScreenVertex);
    D3DCOLOR colour = 0;
    const bool shared = d3d8::ShareOneColour(draw, offsetof(ScreenVertex, diffuse), colour);
    EXPECT_EQ(shared, row.shared) << row.name;
    // The colour is compared only on success, and the row without vertices has no front() to read.
    if (shared) {
      EXPECT_EQ(colour, row.colours.front()) << row.name;
    }
  }
}

// The sprite has to reach the larger side of the texture: 255 pixels fail against 256 by 128
// although they exceed the 128. Equality is enough, and a size that is not a number must give
// false.
TEST(SpriteFootprint, MagnifiesWhenTheSpriteIsAtLeastTheTexture) {
  EXPECT_TRUE(d3d8::SpritesMagnify(510, 256, 256));
  EXPECT_TRUE(d3d8::SpritesMagnify(256, 256, 128));
  EXPECT_FALSE(d3d8::SpritesMagnify(255, 256, 128));
  EXPECT_FALSE(d3d8::SpritesMagnify(16, 32, 32));
  EXPECT_FALSE(d3d8::SpritesMagnify(kNaN, 32, 32));
}

// A 64 × 64 texture with a full chain: level 0 red, level 1 green, the rest blue.
constexpr uint32_t kLevelColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

// Each level has a colour of its own, so a pixel read back tells which level was sampled.
class D3d8Magnification : public DeviceTest {
 protected:
  // This opens the device itself at 256 by 256 and leaves the scene begun with the texture bound,
  // so each test only draws and then ends the scene.
  void SetUp() override {
    OpenDevice(256, 256);
    // A level count of 0 asks for the full chain: 64, 32, 16, 8, 4, 2 and 1, which makes the 7
    // levels checked next.
    ASSERT_EQ(device_->CreateTexture(64, 64, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_), D3D_OK);
    ASSERT_EQ(texture_->GetLevelCount(), 7u);
    for (UINT level = 0; level < texture_->GetLevelCount(); ++level) {
      D3DSURFACE_DESC desc{};
      texture_->GetLevelDesc(level, &desc);
      D3DLOCKED_RECT locked{};
      ASSERT_EQ(texture_->LockRect(level, &locked, nullptr, 0), D3D_OK);
      for (UINT y = 0; y < desc.Height; ++y) {
        // Pitch counts bytes and may exceed the width of a row, so the row's address is worked out
        // on a byte pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
        for (UINT x = 0; x < desc.Width; ++x) row[x] = kLevelColours[level < 2 ? level : 2];
      }
      ASSERT_EQ(texture_->UnlockRect(level), D3D_OK);
    }
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    // With linear filtering between levels too, a draw that uses the chain slightly off level 0
    // mixes green into the red. That is what the probes with tolerance 0 would catch.
    for (DWORD type : {D3DTSS_MAGFILTER, D3DTSS_MINFILTER, D3DTSS_MIPFILTER}) {
      device_->SetTextureStageState(0, static_cast<D3DTEXTURESTAGESTATETYPE>(type), D3DTEXF_LINEAR);
    }
    // The texture's colour is taken alone, so the vertex colour cannot tint the level colours;
    // DrawSprite's vertex even has colour 0.
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device_->SetTexture(0, texture_);
  }

  void DrawSprite(float x, float y, float size) {
    device_->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    // With scaling off, the point size is in pixels and does not depend on distance.
    device_->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
    DWORD bits = 0;
    // The render state takes a DWORD that holds the bits of a float. An ordinary conversion would
    // store the integer 100, whose bits read as a float are almost zero.
    std::memcpy(&bits, &size, sizeof bits);
    device_->SetRenderState(D3DRS_POINTSIZE, bits);
    const ScreenVertex point = At(x, y, 0, 0);
    DrawVertices(D3DPT_POINTLIST, 1, &point, sizeof point, 0x144, sizeof(ScreenVertex));
  }

  IDirect3DTexture8* texture_ = nullptr;
};

TEST_F(D3d8Magnification, MagnifyingAndMinifyingQuadsEachShowTheirLevel) {
  UseScreenStates();
  // Alternating, so that a filter chosen for one draw cannot linger into the next.
  DrawScreenQuad(0, 0, 64, 64, 0xFFFFFFFF);       // 1:1, level 0
  // 64 texels over 32 pixels are 2 texels per pixel, and log2(2) is level 1.
  DrawScreenQuad(64, 0, 96, 32, 0xFFFFFFFF);      // halved, level 1
  DrawScreenQuad(0, 64, 128, 192, 0xFFFFFFFF);    // doubled, level 0
  // 64 texels over 16 pixels are 4 per pixel, which selects level 2, the first of the blue ones.
  DrawScreenQuad(128, 64, 144, 80, 0xFFFFFFFF);   // quartered, level 2
  DrawScreenQuad(160, 160, 224, 224, 0xFFFFFFFF);  // 1:1 again
  device_->EndScene();
  ExpectPixel(32, 32, {255, 0, 0}, 0, "one texel per pixel");
  // Draws that go through the chain get a tolerance of 2, since the level chosen may fall a little
  // beside a whole number; level 0 draws must match exactly.
  ExpectPixel(80, 16, {0, 255, 0}, 2, "halved");
  ExpectPixel(64, 128, {255, 0, 0}, 0, "doubled");
  ExpectPixel(136, 72, {0, 0, 255}, 2, "quartered");
  ExpectPixel(192, 192, {255, 0, 0}, 0, "one texel per pixel after a minified quad");
}

TEST_F(D3d8Magnification, SpritesShowTheLevelOfTheirSize) {
  UseScreenStates();
  DrawSprite(64, 64, 100);   // larger than the texture: level 0
  // The device has to compare the sprite's size with the texture for each draw: this one needs the
  // chain, its neighbours do not.
  DrawSprite(160, 64, 32);   // half its size: level 1
  DrawSprite(64, 180, 64);   // its size: level 0
  device_->EndScene();
  ExpectPixel(64, 64, {255, 0, 0}, 0, "100-pixel sprite");
  ExpectPixel(160, 64, {0, 255, 0}, 2, "32-pixel sprite");
  ExpectPixel(64, 180, {255, 0, 0}, 0, "64-pixel sprite");
}

}  // namespace
}  // namespace d3d8_test
