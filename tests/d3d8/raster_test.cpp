// Rasterisation on the headless device: coverage of pre-transformed quads on
// Direct3D's pixel grid, culling as seen on screen, flat shading, wireframe, and
// point sprites drawn at their full pixel size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "tests/d3d8/device_fixture.h"

namespace d3d8_test {
namespace {

class D3d8Raster : public DeviceTest {};

TEST_F(D3d8Raster, PretransformedQuadCoversExactlyItsPixels) {
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  UseScreenStates();
  DrawScreenQuad(10.0f, 20.0f, 74.0f, 52.0f, 0xFFFFFFFF);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  // The target is read back once and then searched in memory, as the loop looks at every pixel.
  const std::vector<uint32_t> pixels = Pixels();
  int wrong = 0;
  for (int y = 0; y < static_cast<int>(height_); ++y) {
    for (int x = 0; x < static_cast<int>(width_); ++x) {
      // The ranges are half-open. Direct3D 8 puts pixel centres on whole coordinates, so column 10
      // lies exactly on the left edge and is covered, while column 74 lies on the right edge and
      // is not. That leaves 64 by 32 pixels.
      const bool inside = x >= 10 && x < 74 && y >= 20 && y < 52;
      const uint32_t expected = inside ? 0xFFFFFFFFu : 0xFF000000u;
      // The counter is stepped only for a pixel that differs, and on every such pixel, so all
      // errors are counted while only the first five are printed.
      if (PixelAt(pixels, x, y) != expected && wrong++ < 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << PixelAt(pixels, x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A draw with depth off neither tests nor writes depth, and the depth written before
// it still holds for the draws after it.
TEST_F(D3d8Raster, DepthSurvivesADrawThatDoesNotUseIt) {
  // Each quad spans the full height and differs only in its horizontal range, depth and colour, so
  // one row of pixels is enough to judge the result.
  const auto quad = [this](float x0, float x1, float z, D3DCOLOR colour) {
    const ScreenVertex v[4] = {{x0, 0, z, 1, colour, 0, 0}, {x1, 0, z, 1, colour, 0, 0},
                               {x1, 128, z, 1, colour, 0, 0}, {x0, 128, z, 1, colour, 0, 0}};
    DrawVertices(D3DPT_TRIANGLEFAN, 2, v, sizeof v, 0x144, sizeof(ScreenVertex));
  };
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  UseScreenStates();
  // Depth writes stay enabled for the whole test, so turning ZENABLE off is the only thing that
  // keeps the middle quad's depth out of the buffer.
  device_->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  device_->SetRenderState(D3DRS_ZENABLE, TRUE);
  quad(0, 64, 0.2f, 0xFFFF0000);  // depth 0.2 on the left half
  device_->SetRenderState(D3DRS_ZENABLE, FALSE);
  quad(0, 128, 0.1f, 0xFF00FF00);  // everywhere, untested; would leave depth 0.1 if written
  device_->SetRenderState(D3DRS_ZENABLE, TRUE);
  quad(0, 128, 0.5f, 0xFF0000FF);  // behind 0.2, in front of the cleared 1.0
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  const std::vector<uint32_t> pixels = Pixels();
  EXPECT_EQ(PixelAt(pixels, 16, 64), 0xFF00FF00u) << "the depth-off draw covers the near quad; 0.5 fails at 0.2";
  // Had the green quad left 0.1 behind, blue at 0.5 would fail here as well and the pixel would be
  // green.
  EXPECT_EQ(PixelAt(pixels, 100, 64), 0xFF0000FFu) << "0.5 passes at the cleared depth: the depth-off draw wrote none";
}

}  // namespace
}  // namespace d3d8_test

namespace d3d8_test {
namespace {

// An ASSERT in a helper returns from the helper only, so after a failure here the calling test
// still runs on. The caller has to end the scene.
void BeginFrame(IDirect3DDevice8* device) {
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
}

// The winding is the one seen on the screen, whichever of the two vertex paths the row takes, so
// equal cull modes and windings must give equal results on both.
struct CullRow {
  const char* name;
  DWORD cullMode;
  bool clockwiseOnScreen;
  bool pretransformed;
  bool drawn;
};

class D3d8Culling : public DeviceTest, public ::testing::WithParamInterface<CullRow> {};

TEST_P(D3d8Culling, WindingAsSeenOnScreen) {
  const CullRow& row = GetParam();
  BeginFrame(device_);
  UseScreenStates();
  SetIdentityTransforms();
  // The cull mode is set after the shared helpers, so the row's value is the one that holds for
  // the draw.
  device_->SetRenderState(D3DRS_CULLMODE, row.cullMode);
  if (row.pretransformed) {
    // Top-left, top-right, bottom-left is clockwise on a y-down screen.
    ScreenVertex tri[3] = {{10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {100, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                           {10, 100, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    // Swapping two corners reverses the winding but covers the same area, so the probe at (30, 30)
    // lies inside either way.
    if (!row.clockwiseOnScreen) std::swap(tri[1], tri[2]);
    DrawVertices(D3DPT_TRIANGLELIST, 1, tri, sizeof tri, 0x144, sizeof(ScreenVertex));
  } else {
    // The same shape in world space, where y points up.
    ColourVertex tri[3] = {{-0.8f, 0.8f, 0.5f, 0xFFFFFFFF}, {0.6f, 0.8f, 0.5f, 0xFFFFFFFF},
                           {-0.8f, -0.6f, 0.5f, 0xFFFFFFFF}};
    if (!row.clockwiseOnScreen) std::swap(tri[1], tri[2]);
    // On the 128-pixel target, -0.8 and 0.6 map to about 12.8 and 102.4, with y turned over: the
    // top edge is at (1 - 0.8) * 64 = 12.8. The triangle thus nearly matches the pre-transformed
    // one, and the same probe serves both.
    DrawVertices(D3DPT_TRIANGLELIST, 1, tri, sizeof tri, 0x042, sizeof(ColourVertex));
  }
  device_->EndScene();
  // The triangle is white on a black clear, so black means that it was culled.
  ExpectPixel(30, 30, row.drawn ? Rgb{255, 255, 255} : Rgb{0, 0, 0}, 0, row.name);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, D3d8Culling,
    ::testing::Values(CullRow{"cull CW, clockwise screen triangle", D3DCULL_CW, true, true, false},
                      CullRow{"cull CW, counter-clockwise screen triangle", D3DCULL_CW, false, true, true},
                      CullRow{"cull CCW, clockwise screen triangle", D3DCULL_CCW, true, true, true},
                      CullRow{"cull CCW, counter-clockwise screen triangle", D3DCULL_CCW, false, true, false},
                      CullRow{"cull none, clockwise screen triangle", D3DCULL_NONE, true, true, true},
                      CullRow{"cull CW, clockwise projected triangle", D3DCULL_CW, true, false, false},
                      CullRow{"cull CW, counter-clockwise projected triangle", D3DCULL_CW, false, false, true},
                      CullRow{"cull CCW, counter-clockwise projected triangle", D3DCULL_CCW, false, false, false}),
    RowName<CullRow>);

// Screen quads of one colour (taken as a uniform, or as a constant when opaque
// white) and of several colours (interpolated), alternating in one frame: each shows
// its own colours, and a later quad of another single colour is not shown stale.
TEST_F(D3d8Raster, ScreenQuadsOfOneColourAndOfManyAlternate) {
  // Equal left and right colours make a quad of a single colour; different ones make a horizontal
  // ramp.
  const auto quad = [this](float x0, float y0, float x1, float y1, D3DCOLOR left, D3DCOLOR right) {
    const ScreenVertex v[4] = {{x0, y0, 0.5f, 1, left, 0, 0}, {x1, y0, 0.5f, 1, right, 0, 0},
                               {x1, y1, 0.5f, 1, right, 0, 0}, {x0, y1, 0.5f, 1, left, 0, 0}};
    DrawVertices(D3DPT_TRIANGLEFAN, 2, v, sizeof v, 0x144, sizeof(ScreenVertex));
  };
  BeginFrame(device_);
  UseScreenStates();
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // The last single-colour quad is white with alpha 0x80, so the stage has to pass the vertex
  // alpha on for the blend to show it.
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);  // alpha from the vertices
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  quad(0, 0, 32, 64, 0xFF336699, 0xFF336699);
  quad(32, 0, 64, 64, 0xFFFFFFFF, 0xFFFFFFFF);
  quad(64, 0, 128, 64, 0xFF000000, 0xFFFFFFFF);
  quad(0, 64, 32, 128, 0xFF996633, 0xFF996633);
  // Only opaque white may count as the constant case. Treating this quad as such would lose its
  // alpha and give 255 instead of 255 * 128 / 255 = 128.
  quad(32, 64, 64, 128, 0x80FFFFFF, 0x80FFFFFF);  // white but half transparent, over black
  quad(64, 64, 128, 128, 0xFFFFFFFF, 0xFF000000);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  // The ramps are 64 pixels wide and start at x = 64, so the argument is the distance from the
  // dark end. The pixel at x = 80 is 16 in and gets 63.75, rounded to 64.
  const auto ramp = [](int x) { return static_cast<int>(std::lround(255.0 * x / 64.0)); };
  struct Probe {
    const char* name;
    int x, y;
    Rgb expected;
  };
  // In the quad from white to black, x = 80 is 48 pixels from the dark end, hence ramp(48) where
  // the first ramp has ramp(16) at the same x.
  const Probe probes[] = {{"one colour", 16, 32, {0x33, 0x66, 0x99}},
                          {"opaque white", 48, 32, {255, 255, 255}},
                          {"black to white", 80, 32, {ramp(16), ramp(16), ramp(16)}},
                          {"black to white, further on", 112, 32, {ramp(48), ramp(48), ramp(48)}},
                          {"another single colour after an interpolated quad", 16, 96, {0x99, 0x66, 0x33}},
                          {"half-transparent white blends by its alpha", 48, 96, {0x80, 0x80, 0x80}},
                          {"white to black", 80, 96, {ramp(48), ramp(48), ramp(48)}}};
  for (const Probe& p : probes) ExpectPixel(p.x, p.y, p.expected, 2, p.name);
}

// GL ES takes a flat colour from a primitive's last vertex and Direct3D from the first, or from
// the second for a fan. Every vertex that could be taken by mistake has another colour, so the
// wrong choice shows in the probes.
TEST_F(D3d8Raster, FlatShadingTakesTheFirstVertexColour) {
  BeginFrame(device_);
  UseScreenStates();
  device_->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
  // The three shapes lie in separate quarters of the target, so none of them can cover another's
  // probes.
  const ScreenVertex list[3] = {{0, 0, 0.5f, 1, 0xFFFF0000, 0, 0}, {64, 0, 0.5f, 1, 0xFF00FF00, 0, 0},
                                {0, 64, 0.5f, 1, 0xFF0000FF, 0, 0}};
  DrawVertices(D3DPT_TRIANGLELIST, 1, list, sizeof list, 0x144, sizeof(ScreenVertex));
  // A fan's triangle i takes vertex i + 1, not the hub.
  const ScreenVertex fan[4] = {{64, 64, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {128, 64, 0.5f, 1, 0xFFFF0000, 0, 0},
                               {128, 128, 0.5f, 1, 0xFF00FF00, 0, 0}, {64, 128, 0.5f, 1, 0xFF0000FF, 0, 0}};
  DrawVertices(D3DPT_TRIANGLEFAN, 2, fan, sizeof fan, 0x144, sizeof(ScreenVertex));
  // A strip's triangle i takes vertex i, the odd ones too.
  const ScreenVertex strip[4] = {{0, 64, 0.5f, 1, 0xFFFF0000, 0, 0}, {64, 64, 0.5f, 1, 0xFF00FF00, 0, 0},
                                 {0, 128, 0.5f, 1, 0xFF0000FF, 0, 0}, {64, 128, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  DrawVertices(D3DPT_TRIANGLESTRIP, 2, strip, sizeof strip, 0x144, sizeof(ScreenVertex));
  device_->EndScene();
  // The strip's halves meet on the line from (64, 64) to (0, 128). The point (10, 74) is on
  // triangle 0's side of it and (54, 118) on triangle 1's.
  ExpectPixel(10, 74, {255, 0, 0}, 0, "strip triangle 0");
  ExpectPixel(54, 118, {0, 255, 0}, 0, "strip triangle 1");
  // One probe near each corner shows that the colour is constant over the triangle; with
  // interpolation the last two would be mostly green and mostly blue.
  ExpectPixel(5, 5, {255, 0, 0}, 0, "list, near vertex 0");
  ExpectPixel(50, 5, {255, 0, 0}, 0, "list, near vertex 1");
  ExpectPixel(5, 50, {255, 0, 0}, 0, "list, near vertex 2");
  // The fan's halves meet on the diagonal from (64, 64) to (128, 128), and the two probes lie on
  // either side of it.
  ExpectPixel(120, 80, {255, 0, 0}, 0, "fan triangle 0");
  ExpectPixel(80, 120, {0, 255, 0}, 0, "fan triangle 1");
}

// Indexed draws read vertex index + base vertex, from the draw's first index on, with
// either shading (flat draws take another path where GL has no first-vertex convention).
TEST_F(D3d8Raster, IndexedDrawsStartAtTheBaseVertexAndFirstIndex) {
  // A red square on the left (vertices 0..3), a green one on the right (4..7).
  const ScreenVertex squares[8] = {
      {8, 8, 0.5f, 1, 0xFFFF0000, 0, 0},    {56, 8, 0.5f, 1, 0xFFFF0000, 0, 0},
      {56, 56, 0.5f, 1, 0xFFFF0000, 0, 0},  {8, 56, 0.5f, 1, 0xFFFF0000, 0, 0},
      {72, 8, 0.5f, 1, 0xFF00FF00, 0, 0},   {120, 8, 0.5f, 1, 0xFF00FF00, 0, 0},
      {120, 56, 0.5f, 1, 0xFF00FF00, 0, 0}, {72, 56, 0.5f, 1, 0xFF00FF00, 0, 0}};
  // The first three indices cover the half to the upper right of the diagonal, the last three the
  // half to the lower left. Starting at index 3 therefore draws the lower-left half alone.
  const uint16_t square[6] = {0, 1, 2, 0, 2, 3};
  IDirect3DIndexBuffer8* indices = nullptr;
  ASSERT_EQ(device_->CreateIndexBuffer(sizeof square, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
  BYTE* data = nullptr;
  // An offset and size of 0 lock the whole buffer.
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
  std::memcpy(data, square, sizeof square);
  ASSERT_EQ(indices->Unlock(), D3D_OK);
  IDirect3DVertexBuffer8* vertices = MakeVertexBuffer(squares, sizeof squares, 0x144);

  // The first index counts indices, not bytes, and the base vertex is added to each index as it is
  // read: index 3 with base 4 reads vertex 7.
  struct Case {
    const char* name;
    UINT baseVertex;
    UINT firstIndex;
    UINT triangles;
    DWORD shading;
    Rgb leftTop, leftBottom, rightTop, rightBottom;  // each square's upper-right and lower-left half
  };
  const Rgb red{255, 0, 0}, green{0, 255, 0}, black{};
  const Case cases[] = {
      {"base 0", 0, 0, 2, D3DSHADE_GOURAUD, red, red, black, black},
      {"base 4", 4, 0, 2, D3DSHADE_GOURAUD, black, black, green, green},
      {"base 4 from index 3", 4, 3, 1, D3DSHADE_GOURAUD, black, black, black, green},
      {"flat, base 4", 4, 0, 2, D3DSHADE_FLAT, black, black, green, green},
      {"flat, base 4 from index 3", 4, 3, 1, D3DSHADE_FLAT, black, black, black, green},
  };
  for (const Case& c : cases) {
    // Every case clears the target again, so a square left by the case before cannot pass for its
    // own.
    BeginFrame(device_);
    UseScreenStates();
    device_->SetRenderState(D3DRS_SHADEMODE, c.shading);
    device_->SetVertexShader(0x144);
    device_->SetStreamSource(0, vertices, sizeof(ScreenVertex));
    // In Direct3D 8 the base vertex is set together with the index buffer and is not an argument
    // of the draw call.
    device_->SetIndices(indices, c.baseVertex);
    // The vertex range 0 to 3 is given relative to the base vertex, so it stays the same for base
    // 0 and base 4.
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, c.firstIndex, c.triangles), D3D_OK) << c.name;
    device_->EndScene();
    // The halves of the left square meet on the line from (8, 8) to (56, 56), which runs between
    // (48, 16) and (16, 48). The right square has the same probes moved by 64.
    ExpectPixel(48, 16, c.leftTop, 0, std::string(c.name) + ", left square, upper right");
    ExpectPixel(16, 48, c.leftBottom, 0, std::string(c.name) + ", left square, lower left");
    ExpectPixel(112, 16, c.rightTop, 0, std::string(c.name) + ", right square, upper right");
    ExpectPixel(80, 48, c.rightBottom, 0, std::string(c.name) + ", right square, lower left");
  }
}

TEST_F(D3d8Raster, GouraudShadingInterpolates) {
  BeginFrame(device_);
  UseScreenStates();
  // With legs of 96 pixels, the point (32, 32) weighs the second and third vertex by 32 / 96 each
  // and leaves one third for the first. 255 / 3 gives the 85 expected in each channel.
  const ScreenVertex list[3] = {{0, 0, 0.5f, 1, 0xFFFF0000, 0, 0}, {96, 0, 0.5f, 1, 0xFF00FF00, 0, 0},
                                {0, 96, 0.5f, 1, 0xFF0000FF, 0, 0}};
  DrawVertices(D3DPT_TRIANGLELIST, 1, list, sizeof list, 0x144, sizeof(ScreenVertex));
  device_->EndScene();
  // The centroid (32, 32) is one third of each colour.
  ExpectPixel(32, 32, {85, 85, 85}, 2, "centroid");
}

TEST_F(D3d8Raster, WireframeDrawsOnlyTheEdges) {
  BeginFrame(device_);
  UseScreenStates();
  device_->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
  // The top and left edges run through whole coordinates, which are pixel centres here, so their
  // pixels are fully white. The slanted edge lies on x + y = 120, well away from the inside probe
  // at (35, 35).
  const ScreenVertex tri[3] = {{10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {110, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                               {10, 110, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  DrawVertices(D3DPT_TRIANGLELIST, 1, tri, sizeof tri, 0x144, sizeof(ScreenVertex));
  device_->EndScene();
  ExpectPixel(50, 10, {255, 255, 255}, 0, "top edge");
  ExpectPixel(10, 50, {255, 255, 255}, 0, "left edge");
  ExpectPixel(35, 35, {0, 0, 0}, 0, "inside");
}

// The cull mode removes a wireframe triangle's edges with the triangle.
TEST_F(D3d8Raster, WireframeLeavesOutTheCulledTriangles) {
  // Both triangles go out in a single draw call, so the cull decision has to be made for each
  // triangle and not for the whole draw.
  BeginFrame(device_);
  UseScreenStates();
  device_->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  // Clockwise on the screen on the left, counter-clockwise on the right.
  const ScreenVertex tris[6] = {{10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {60, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                {10, 60, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {70, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                {70, 60, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {120, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  DrawVertices(D3DPT_TRIANGLELIST, 2, tris, sizeof tris, 0x144, sizeof(ScreenVertex));
  device_->EndScene();
  ExpectPixel(35, 10, {255, 255, 255}, 0, "kept triangle's top edge");
  ExpectPixel(10, 35, {255, 255, 255}, 0, "kept triangle's left edge");
  // These probes lie on the right triangle's edges just where the left triangle's probes lie on
  // its own, 25 pixels from the corner, so only the winding can explain the difference.
  ExpectPixel(95, 10, {0, 0, 0}, 0, "culled triangle's top edge");
  ExpectPixel(70, 35, {0, 0, 0}, 0, "culled triangle's left edge");
}

class D3d8PointSprite : public DeviceTest {
 protected:
  // A target of 640 pixels leaves room for a sprite of 510 pixels with background on all sides, so
  // its full extent can be counted.
  void SetUp() override { OpenDevice(640, 640); }
};

TEST_F(D3d8PointSprite, SizeInPixelsIsNotLimited) {
  BeginFrame(device_);
  SetIdentityTransforms();
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  // Without distance scaling, the size set below is taken as pixels.
  device_->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
  const float size = 510.0f;
  DWORD bits;
  std::memcpy(&bits, &size, sizeof bits);
  device_->SetRenderState(D3DRS_POINTSIZE, bits);
  const ColourVertex point = {0.0f, 0.0f, 0.5f, 0xFF40C0FF};
  DrawVertices(D3DPT_POINTLIST, 1, &point, sizeof point, 0x042, sizeof(ColourVertex));
  device_->EndScene();
  const std::vector<uint32_t> pixels = Pixels();
  // Centre (320, 320) on Direct3D's grid: the sprite spans pixels 65 to 574.
  EXPECT_EQ(CountInRow(pixels, 320, 0xFF000000), 510);
  // The count is of pixels that differ from the clear colour; the background alone would be 640 -
  // 510 = 130 in this column.
  EXPECT_EQ(CountInColumn(pixels, 320, 0xFF000000), 510);
  // Checking the pixel on either side of the left edge fixes the position as well as the size: 320
  // - 255 = 65 is the first one covered.
  EXPECT_EQ(PixelAt(pixels, 65, 320), 0xFF40C0FFu);
  EXPECT_EQ(PixelAt(pixels, 64, 320), 0xFF000000u);
  // The outermost corner must be covered too, which a point drawn as a disc would leave empty.
  EXPECT_EQ(PixelAt(pixels, 574, 574), 0xFF40C0FFu);
}

TEST_F(D3d8PointSprite, ShowsTheWholeTextureTopLeftFirst) {
  BeginFrame(device_);
  SetIdentityTransforms();
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  const float size = 100.0f;
  DWORD bits;
  std::memcpy(&bits, &size, sizeof bits);
  device_->SetRenderState(D3DRS_POINTSIZE, bits);
  IDirect3DTexture8* texture = nullptr;
  // The texture has a single level of 2 by 2 texels, one colour for each quarter of the sprite.
  ASSERT_EQ(device_->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  auto* texels = static_cast<uint32_t*>(locked.pBits);
  texels[0] = 0xFFFF0000;  // top-left
  texels[1] = 0xFF00FF00;  // top-right
  // The pitch is in bytes and a texel takes 4, so Pitch / 4 is the index where the second row
  // starts, even if rows are padded.
  texels[locked.Pitch / 4] = 0xFF0000FF;
  texels[locked.Pitch / 4 + 1] = 0xFFFFFFFF;
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  device_->SetTexture(0, texture);
  // White leaves the texels as they are where the stage multiplies them by the vertex colour.
  const ColourVertex point = {0.0f, 0.0f, 0.5f, 0xFFFFFFFF};
  DrawVertices(D3DPT_POINTLIST, 1, &point, sizeof point, 0x042, sizeof(ColourVertex));
  device_->EndScene();
  // The sprite covers pixels 270 to 369 in both directions. The probes at 280 and 360 are thus at
  // 0.1 and 0.9 of its width and height, far from the seams between the texels.
  ExpectPixel(280, 280, {255, 0, 0}, 0, "top-left quarter");
  ExpectPixel(360, 280, {0, 255, 0}, 0, "top-right quarter");
  ExpectPixel(280, 360, {0, 0, 255}, 0, "bottom-left quarter");
  ExpectPixel(360, 360, {255, 255, 255}, 0, "bottom-right quarter");
}

// The first world matrix gets the weight and the second gets the rest, so the shift is -0.5 * w +
// 0.5 * (1 - w) = 0.5 - w. On 128 pixels the centre is at 64 + 64 * (0.5 - w): 32 for weight 1, 64
// for 0.5 and 96 for 0.
struct BlendWeightRow {
  const char* name;
  float weight;
  int expectedCentreX;  // the triangle's centre after blending, in pixels
};

class D3d8VertexBlend : public DeviceTest, public ::testing::WithParamInterface<BlendWeightRow> {};

TEST_P(D3d8VertexBlend, OneWeightMixesTheTwoWorldMatrices) {
  const BlendWeightRow& row = GetParam();
  BeginFrame(device_);
  UseScreenStates();
  SetIdentityTransforms();
  const D3DMATRIX world0 = TranslationMatrix(-0.5f, 0.0f, 0.0f);
  const D3DMATRIX world1 = TranslationMatrix(0.5f, 0.0f, 0.0f);
  // The two world matrices must be set after the identity transforms, which would otherwise
  // replace the first one.
  device_->SetTransform(D3DTS_WORLD, &world0);
  device_->SetTransform(D3DTS_WORLD1, &world1);
  // One stored weight blends two matrices, because the last weight is not stored but follows as 1
  // minus the others.
  device_->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
  // The weight comes directly after the position, as the vertex format demands; any other place
  // would make the device read a normal component as the weight.
  struct BlendVertex {  // D3DFVF_XYZB1 | D3DFVF_NORMAL | D3DFVF_TEX1 (0x116)
    float x, y, z, weight, nx, ny, nz, u, v;
  };
  const float w = row.weight;
  // All three corners carry the same weight, so the triangle moves without changing shape. It
  // reaches only 6.4 pixels to each side of its centre, so it cannot touch a neighbouring probe 32
  // pixels away.
  const BlendVertex tri[3] = {{-0.1f, 0.1f, 0.5f, w, 0, 0, -1, 0, 0},
                              {0.1f, 0.1f, 0.5f, w, 0, 0, -1, 0, 0},
                              {0.0f, -0.1f, 0.5f, w, 0, 0, -1, 0, 0}};
  DrawVertices(D3DPT_TRIANGLELIST, 1, tri, sizeof tri, 0x116, sizeof(BlendVertex));
  device_->EndScene();
  const std::vector<uint32_t> pixels = Pixels();
  // All three possible centres are probed, and the two that are not expected must still show the
  // clear colour. A triangle drawn once for each matrix would fail here.
  for (int x : {32, 64, 96}) {
    const bool expected = x == row.expectedCentreX;
    // Any colour other than the clear colour counts as covered, since only the position is under
    // test. Row 62 crosses the triangle, which runs from about 57.6 to 70.4.
    EXPECT_EQ(PixelAt(pixels, x, 62) != 0xFF000000u, expected) << row.name << ", x = " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, D3d8VertexBlend,
                         ::testing::Values(BlendWeightRow{"weight 1: first world matrix", 1.0f, 32},
                                           BlendWeightRow{"weight 0: second world matrix", 0.0f, 96},
                                           BlendWeightRow{"weight 0.5: halfway", 0.5f, 64}),
                         RowName<BlendWeightRow>);

}  // namespace
}  // namespace d3d8_test
