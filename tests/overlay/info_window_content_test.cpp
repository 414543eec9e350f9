// The info window's content: the bass level, the object between the sphere and its
// own shape, the spectrum bars with their falling peaks, the lights, the calls of one
// render and the states it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/d3d8/call_trace.h"
#include "platform/d3d8/resources.h"
#include "tests/overlay/info_window_fixture.h"

namespace {

using info_window_test::InfoWindowTest;
using info_window_test::kObjectRadiusXZ;
using info_window_test::kObjectRadiusY;
using info_window_test::RunThrough;

constexpr uint32_t kBackground = 0xFF8C8C8C;

class OverlayInfoWindowContent : public InfoWindowTest {
 protected:
  // Opens the window; the first frame renders once.
  void Open() {
    LoadWindow();
    Frame(10000, InfoWindow::kOpen);
  }
  void Render() { Frame(nowMs_ + 16); }
  void Silence() { std::fill(std::begin(window_.fft), std::end(window_.fft), 0.0f); }
};

// Pixel diameter, along a row (horizontal) or a column of the 412-pixel content, of
// an ellipsoid of revolution about y (radius `radial` about the axis, half-height
// `halfHeight`) seen from `distance` across its axis through the 60° projection of
// aspect 4:3. The tangent from the eye to the ellipse x²/A² + y²/B² = 1 has slope
// B / sqrt(d² − A²).
double Diameter(double radial, double halfHeight, double distance, bool horizontal) {
  const double tangent = (horizontal ? radial : halfHeight) / std::sqrt(distance * distance - radial * radial);
  const double ndc = tangent / std::tan(3.14159265358979 / 6.0) / (horizontal ? 4.0 / 3.0 : 1.0);
  return ndc * 412.0;
}

// At tick 0 the object is not turned and the eye is at (a, 0, −a) with
// a = 300 − bass / 3, so the object is seen across its axis from a·√2.
double EyeDistance(double bassLevel) { return (300.0 - bassLevel * 0.33333334) * std::sqrt(2.0); }

TEST_F(OverlayInfoWindowContent, SilenceSettlesAtMinus2Point5AndShowsASphereOfRadius70) {
  Open();
  EXPECT_EQ(window_.bassLevel, -2.5f);
  Render();
  Render();
  EXPECT_EQ(window_.bassLevel, -2.5f);

  const std::vector<uint32_t> pixels = ContentPixels();
  const double d = EyeDistance(-2.5);
  const int across = RunThrough(pixels, 412, 206, 206, true, kBackground);
  const int down = RunThrough(pixels, 412, 206, 206, false, kBackground);
  // Vertices end at 70 − (2.5 / 70)·(|q| − 70): 71.25 on the equator, 68.75 at the poles.
  EXPECT_NEAR(across, Diameter(70.0, 70.0, d, true), 3.0);
  EXPECT_NEAR(down, Diameter(70.0, 70.0, d, false), 3.0);
}

TEST_F(OverlayInfoWindowContent, BassLevel70ShowsTheObjectsOwnShape35TimesEnlarged) {
  LoadWindow();
  window_.fft[0] = 0.725f;  // 72.5, less the fall of 2.5
  Frame(10000, InfoWindow::kOpen);
  ASSERT_EQ(window_.bassLevel, 70.0f);

  const std::vector<uint32_t> pixels = ContentPixels();
  const double d = EyeDistance(70.0);
  const double radial = 35.0 * kObjectRadiusXZ;
  const double halfHeight = 35.0 * kObjectRadiusY;
  EXPECT_NEAR(RunThrough(pixels, 412, 206, 206, true, kBackground), Diameter(radial, halfHeight, d, true), 2.0);
  EXPECT_NEAR(RunThrough(pixels, 412, 206, 206, false, kBackground), Diameter(radial, halfHeight, d, false), 2.0);
}

struct BassCase {
  float bandValue;  // each of the first ten FFT values
  float expected;   // bass level after the render
};

TEST_F(OverlayInfoWindowContent, BassLevelJumpsToEachPeakAndFalls2Point5PerRender) {
  LoadWindow();
  const BassCase cases[] = {
      {0.125f, 122.5f},  // ten times 0.125, times 100, less 2.5
      {0.0f, 120.0f},    {0.0f, 117.5f},
      {0.05f, 115.0f},   // 50 is below the level: it only falls
      {0.25f, 247.5f},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::fill(window_.fft, window_.fft + 10, cases[i].bandValue);
    Frame(10000 + static_cast<uint32_t>(i) * 16, i == 0 ? InfoWindow::kOpen : 0);
    EXPECT_EQ(window_.bassLevel, cases[i].expected) << "render " << i;
  }
}

struct BarCase {
  UINT width;
  UINT height;
  int bar;       // bar index
  int column;    // a pixel column inside the bar
  int top;       // first row of the stub
  int rows;      // stub height in rows
};

class OverlayInfoWindowBars : public OverlayInfoWindowContent, public ::testing::WithParamInterface<BarCase> {
 protected:
  void SetUp() override { OpenWindow(GetParam().width, GetParam().height); }
};

// A silent bar is a 5·sy stub standing on the line 370·sy + 20 of the content.
TEST_P(OverlayInfoWindowBars, ASilentBarIsAStubOnTheFootLine) {
  const BarCase& c = GetParam();
  Open();
  const std::vector<uint32_t> pixels = ContentPixels();
  const int width = static_cast<int>(ContentWidth());
  const int foot = c.top + c.rows - 1;
  EXPECT_EQ(RunThrough(pixels, width, c.column, foot, false, kBackground), c.rows);
  EXPECT_EQ(pixels[static_cast<size_t>(c.top - 1) * width + c.column] & 0xFFFFFF, kBackground & 0xFFFFFF);
  const d3d8_test::Rgb footColour = d3d8_test::RgbOf(pixels[static_cast<size_t>(foot) * width + c.column]);
  EXPECT_GT(footColour.r, 180) << "towards the opaque orange-red foot";
  EXPECT_LT(footColour.g, 70);
  EXPECT_LT(footColour.b, 50);
}

const BarCase kBarCases[] = {
    {1024, 768, 0, 21, 385, 5},
    {1024, 768, 50, 221, 385, 5},
    {1024, 768, 97, 409, 385, 5},  // the last bar inside the content
    {800, 600, 50, 177, 305, 4},   // 3.125-pixel pitch, a 3.9-row stub above 309.06
};

INSTANTIATE_TEST_SUITE_P(Screens, OverlayInfoWindowBars, ::testing::ValuesIn(kBarCases), d3d8_test::RowName<BarCase>);

// The scene's transparent pass leaves stage 0's alpha taken from the texture
// factor, set to 0, once it has drawn a mesh with an opacity map; the bars still
// show with their own vertex alpha.
TEST_F(OverlayInfoWindowContent, BarsKeepTheirVertexAlphaAfterTheScenesOpacityPass) {
  LoadWindow();
  device_->SetRenderState(D3DRS_TEXTUREFACTOR, 0);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
  Frame(10000, InfoWindow::kOpen);
  const std::vector<uint32_t> pixels = ContentPixels();
  EXPECT_EQ(RunThrough(pixels, 412, 221, 389, false, kBackground), 5);
  EXPECT_GT(d3d8_test::RgbOf(pixels[389 * 412 + 221]).r, 200);
}

TEST_F(OverlayInfoWindowContent, Bars98And99LieOutsideTheContentAt1024x768) {
  Open();
  const std::vector<uint32_t> pixels = ContentPixels();
  EXPECT_EQ(RunThrough(pixels, 412, 411, 387, false, kBackground), 0) << "the gap after bar 97, the last column";
  // The bar quad holds the last bar drawn, bar 99, whose left edge is at 4·99 + 20.
  const auto bar99 = QuadVertices(window_.barQuad);
  EXPECT_EQ(bar99[0].x, 416.0f);
  EXPECT_EQ(bar99[1].x, 419.0f);
  EXPECT_EQ(bar99[0].y, 385.0f);
  EXPECT_EQ(bar99[2].y, 390.0f);
  EXPECT_EQ(bar99[0].z, 0.0f);
  EXPECT_EQ(bar99[0].diffuse, 0x604F4F4Fu);
  EXPECT_EQ(bar99[2].diffuse, 0xFFFF0F00u);
}

TEST_F(OverlayInfoWindowContent, PeaksAreHeldAndFall2Point5PerRender) {
  LoadWindow();
  window_.fft[30] = 0.05f;  // 60 pixels above the stub
  Frame(10000, InfoWindow::kOpen);
  EXPECT_EQ(window_.peaks[30], 57.5f);
  EXPECT_NEAR(RunThrough(ContentPixels(), 412, 4 * 30 + 21, 389, false, kBackground), 65, 1);
  Silence();
  Render();
  EXPECT_EQ(window_.peaks[30], 55.0f);
  Render();
  EXPECT_EQ(window_.peaks[30], 52.5f);
  EXPECT_NEAR(RunThrough(ContentPixels(), 412, 4 * 30 + 21, 389, false, kBackground), 60, 1);  // drawn at 55
  EXPECT_EQ(window_.peaks[31], -2.5f) << "a silent bar's peak";
}

TEST_F(OverlayInfoWindowContent, LightsFollowThePeakOfBar10AsThePreviousRenderLeftIt) {
  LoadWindow();
  window_.fft[10] = 0.1f;  // 120, held as 117.5 after the render
  Frame(10000, InfoWindow::kOpen);
  const std::vector<std::string> trace = TraceOf([&] { Render(); });
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = {0.8f * 117.5f, 0.8f * 117.5f, 0.8f * 117.5f, 0.0f};
  light.Specular = {2.5f * 117.5f, 2.5f * 117.5f, 2.5f * 117.5f, 0.0f};
  light.Ambient = {1.0f, 1.0f, 1.0f, 0.0f};
  light.Range = 10000.0f;
  light.Attenuation0 = 1.0f;
  light.Attenuation1 = 0.026f;
  light.Attenuation2 = 0.001f;
  const D3DVECTOR positions[] = {{0.0f, 480.0f, 615.0f}, {0.0f, 680.0f, 670.0f}, {0.0f, 320.0f, 0.0f}};  // tick 0
  auto at = std::find(trace.begin(), trace.end(), d3d8::trace::RenderState(D3DRS_CULLMODE, D3DCULL_NONE));
  ASSERT_NE(at, trace.end());
  for (DWORD i = 0; i < 3; ++i) {
    light.Position = positions[i];
    ASSERT_GT(std::distance(at, trace.end()), 2);
    EXPECT_EQ(*++at, d3d8::trace::Light(i, light)) << "light " << i;
    EXPECT_EQ(*++at, d3d8::trace::LightEnable(i, TRUE));
  }
}

int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

TEST_F(OverlayInfoWindowContent, OneRenderDrawsTheObjectTwiceAHundredBarsAndTwoWindowFans) {
  Open();
  const std::vector<std::string> trace = TraceOf([&] { Render(); });
  using d3d8::trace::RenderState;
  const std::string content = "SetRenderTarget(" + window_.contentTexture->Storage().Name() + ".level0, depthstencil)";
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[1], content);
  EXPECT_EQ(trace[2], "Clear(0, null, 0x3, 0xFF8C8C8C, 1, 0)");
  const std::string object = d3d8::trace::DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 1225, 0, 2304);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), object), 2);
  EXPECT_EQ(CountPrefix(trace, "DrawPrimitive("), 102);
  EXPECT_EQ(CountPrefix(trace, "Clear("), 1);

  const std::vector<std::string> window = {
      "SetRenderTarget(backbuffer, depthstencil)",
      overlay_test::TraceLock(window_.windowQuad),
      overlay_test::TraceUnlock(window_.windowQuad),
      RenderState(D3DRS_ZENABLE, FALSE),
      "SetPixelShader(0)",
      RenderState(D3DRS_LIGHTING, FALSE),
      RenderState(D3DRS_CULLMODE, D3DCULL_NONE),
      RenderState(D3DRS_ALPHABLENDENABLE, TRUE),
      "SetVertexShader(0x144)",
      overlay_test::TraceStream(window_.windowQuad),
      RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE),
      RenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO),
      overlay_test::TraceSetTexture(0, window_.contentTexture),
      d3d8::trace::DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2),
      d3d8::trace::TextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
      d3d8::trace::TextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE),
      d3d8::trace::TextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1),
      RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
      RenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      overlay_test::TraceSetTexture(0, window_.frameTexture),
      d3d8::trace::DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2),
      "EndScene()",
  };
  ASSERT_GE(trace.size(), window.size());
  EXPECT_EQ(std::vector<std::string>(trace.end() - static_cast<std::ptrdiff_t>(window.size()), trace.end()), window);
}

TEST_F(OverlayInfoWindowContent, LeavesTheObjectsStatesSwitchedOff) {
  Open();
  auto render = [&](D3DRENDERSTATETYPE state) {
    DWORD value = 0xDEAD;
    device_->GetRenderState(state, &value);
    return value;
  };
  EXPECT_EQ(render(D3DRS_FILLMODE), static_cast<DWORD>(D3DFILL_SOLID));
  EXPECT_EQ(render(D3DRS_SHADEMODE), static_cast<DWORD>(D3DSHADE_GOURAUD));
  EXPECT_EQ(render(D3DRS_VERTEXBLEND), static_cast<DWORD>(D3DVBF_DISABLE));
  EXPECT_EQ(render(D3DRS_ZENABLE), static_cast<DWORD>(FALSE));
  EXPECT_EQ(render(D3DRS_AMBIENT), 0xFF000000u);
  IDirect3DSurface8* target = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(&target), D3D_OK);
  EXPECT_EQ(target, window_.screenColour);
}

TEST_F(OverlayInfoWindowContent, NothingAdvancesWhileHidden) {
  LoadWindow();
  window_.fft[0] = 0.5f;
  window_.fft[40] = 0.1f;
  Frame(10000, InfoWindow::kOpen);
  Frame(11000, InfoWindow::kClose);  // from the opening: 70 ticks down
  Frame(12000);
  Frame(13000);
  Frame(14000);
  ASSERT_EQ(window_.closingFromOpening, 0);
  const float bass = window_.bassLevel;
  const float peak = window_.peaks[40];
  const float previous = window_.pictureShow.previousBassLevel;
  const uint32_t beats = window_.pictureShow.authorsCount;

  window_.fft[0] = 2.0f;
  window_.fft[40] = 1.0f;
  for (uint32_t ms = 15000; ms < 20000; ms += 500) Frame(ms);
  EXPECT_EQ(window_.bassLevel, bass);
  EXPECT_EQ(window_.peaks[40], peak);
  EXPECT_EQ(window_.pictureShow.previousBassLevel, previous);
  EXPECT_EQ(window_.pictureShow.authorsCount, beats);

  Silence();
  Frame(20000, InfoWindow::kOpen);
  EXPECT_EQ(window_.bassLevel, bass - 2.5f) << "resumes where it was";
  EXPECT_EQ(window_.peaks[40], peak - 2.5f);
}

}  // namespace
