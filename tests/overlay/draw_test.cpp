// What the covers, the corner logo and the track menu put on the screen, the calls
// they make, and drawing with pictures missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/input_state.h"
#include "overlay/corner_logo.h"
#include "overlay/fade_picture.h"
#include "overlay/mouse_cursor.h"
#include "overlay/track_menu.h"
#include "platform/crt/crt.h"
#include "platform/d3d8/call_trace.h"
#include "tests/ijl/jpeg_fixture.h"
#include "tests/overlay/overlay_fixture.h"

namespace {

using d3d8_test::Rgb;
using d3d8_test::RgbOf;
using overlay_test::FlatJpeg;
using overlay_test::Lines;
using overlay_test::TraceBeginOverlay;
using overlay_test::TraceDrawQuad;
using overlay_test::TraceEndOverlay;
using overlay_test::TraceLock;
using overlay_test::TraceSetTexture;
using overlay_test::TraceUnlock;

constexpr const char* kCoverFile = "!textures\\vinyxc.jpg";

int Scaled(int channel, int level) { return channel * level / 255; }

struct LevelCase {
  int32_t level;
  D3DBLEND destBlend;  // ZERO: the cover replaces the screen; ONE: it is added onto it
  const char* what;
};

class OverlayFadeLevel : public overlay_test::OverlayTest, public ::testing::WithParamInterface<LevelCase> {
 protected:
  void SetUp() override { OpenScreen(64, 48); }
};

// The cover's colour is its texel scaled by level / 255, replacing the screen or
// added onto it.
TEST_P(OverlayFadeLevel, PictureScaledByTheLevel) {
  const LevelCase c = GetParam();
  data_->Write(kCoverFile, FlatJpeg(16, 16, 200, 120, 40));
  FadePicture cover;
  cover.fileName = kCoverFile;
  cover.Load(screen_);
  ASSERT_NE(cover.texture, nullptr);
  const Rgb texel = RgbOf(TexturePixels(cover.texture)[8 * 16 + 8]);
  const Rgb background{30, 60, 90};

  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF1E3C5A, 1.0f, 0);
  device_->BeginScene();
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device_->SetRenderState(D3DRS_DESTBLEND, c.destBlend);
  device_->SetTexture(0, cover.texture);
  cover.level = c.level;
  cover.Draw();
  device_->EndScene();

  Rgb expected{Scaled(texel.r, c.level), Scaled(texel.g, c.level), Scaled(texel.b, c.level)};
  if (c.destBlend == D3DBLEND_ONE) {
    expected = Rgb{std::min(255, expected.r + background.r), std::min(255, expected.g + background.g),
                   std::min(255, expected.b + background.b)};
  }
  const int tolerance = c.level == 0 || c.level == 255 ? 0 : 1;
  for (int x : {0, 31, 63}) {
    for (int y : {0, 24, 47}) ExpectPixel(x, y, expected, tolerance, c.what);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, OverlayFadeLevel,
                         ::testing::Values(LevelCase{0, D3DBLEND_ZERO, "level 0 draws black"},
                                           LevelCase{255, D3DBLEND_ZERO, "level 255 draws the picture unchanged"},
                                           LevelCase{128, D3DBLEND_ZERO, "level 128 halves it"},
                                           LevelCase{0, D3DBLEND_ONE, "level 0 added leaves the screen"},
                                           LevelCase{63, D3DBLEND_ONE, "level 63 added onto the screen"}),
                         d3d8_test::RowName<LevelCase>);

class OverlayDraw : public overlay_test::OverlayTest {
 protected:
  void InScene(const std::function<void()>& draw) {
    device_->BeginScene();
    draw();
    device_->EndScene();
  }

  // Clears to `background` and draws with the additive blend factors the frame sets
  // before the menu and the logo.
  void DrawAdded(D3DCOLOR background, const std::function<void()>& draw) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background, 1.0f, 0);
    InScene([&] {
      device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
      device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
      draw();
    });
  }

  InputState input_;
};

// The logo is added onto the screen: its black part leaves it unchanged. It shows its
// JPEG upside down, so the picture's black bottom band is at the top of the quad.
TEST_F(OverlayDraw, CornerLogoAddsItsPictureUpsideDown) {
  data_->Write(CornerLogo::kFile, ijltest::TwoBandJpeg(64, 64, {100, 50, 20}, {0, 0, 0}));
  CornerLogo logo;
  logo.SetUp(screen_);
  logo.Load(screen_);
  ASSERT_NE(logo.texture, nullptr);
  DrawAdded(0xFF102030, [&] { logo.Draw(); });
  // The logo spans x 537..1049 and y −20..236; its halves meet at y 108.
  ExpectPixel(800, 20, Rgb{16, 32, 48}, 2, "top half: the picture's black bottom band");
  ExpectPixel(800, 200, Rgb{116, 82, 68}, 4, "bottom half: the coloured top band added");
  ExpectPixel(500, 200, Rgb{16, 32, 48}, 0, "left of the logo");
}

// The highlight bar and the menu picture add up over the selected row; other rows
// show the menu picture alone.
TEST_F(OverlayDraw, MenuAndHighlightAddUp) {
  data_->Write(TrackMenu::kMenuFile, FlatJpeg(32, 32, 60, 0, 0));
  data_->Write(TrackMenu::kHighlightFile, FlatJpeg(32, 32, 0, 0, 100));
  TrackMenu menu;
  menu.SetUp(screen_, input_);
  menu.Load();
  menu.selectedIndex = 4;  // rows span y 176..205
  DrawAdded(0xFF000000, [&] { menu.DrawAndPick(); });
  ExpectPixel(200, 190, Rgb{60, 0, 100}, 3, "selected row");
  ExpectPixel(200, 80, Rgb{60, 0, 0}, 3, "row 1");
  ExpectPixel(420, 420, Rgb{60, 0, 0}, 3, "menu picture below the rows");
  ExpectPixel(470, 100, Rgb{0, 0, 0}, 0, "right of the menu picture");
}

TEST_F(OverlayDraw, CoverLocksItsQuadWholeAndDrawsBetweenTheConventionsHalves) {
  FadePicture cover;
  cover.fileName = kCoverFile;
  cover.Load(screen_);
  const std::vector<std::string> trace = TraceOf([&] { InScene([&] { cover.Draw(); }); });
  EXPECT_EQ(trace, Lines({{"BeginScene()", TraceLock(cover.quad), TraceUnlock(cover.quad)}, TraceBeginOverlay(),
                          TraceDrawQuad(cover.quad), TraceEndOverlay(), {"EndScene()"}}));
}

TEST_F(OverlayDraw, CornerLogoBindsItsTextureAndKeepsItsQuad) {
  data_->Write(CornerLogo::kFile, FlatJpeg(8, 8, 1, 2, 3));
  CornerLogo logo;
  logo.SetUp(screen_);
  logo.Load(screen_);
  ASSERT_NE(logo.texture, nullptr);
  const std::vector<std::string> trace = TraceOf([&] { InScene([&] { logo.Draw(); }); });
  EXPECT_EQ(trace, Lines({{"BeginScene()", TraceSetTexture(0, logo.texture)}, TraceBeginOverlay(),
                          TraceDrawQuad(logo.quad), TraceEndOverlay(), {"EndScene()"}}));
}

TEST_F(OverlayDraw, MenuDrawsTheHighlightFirstThenThePicture) {
  data_->Write(TrackMenu::kMenuFile, FlatJpeg(8, 8, 1, 2, 3));
  data_->Write(TrackMenu::kHighlightFile, FlatJpeg(8, 8, 4, 5, 6));
  TrackMenu menu;
  menu.SetUp(screen_, input_);
  menu.Load();
  ASSERT_NE(menu.menuTexture, nullptr);
  ASSERT_NE(menu.highlightTexture, nullptr);
  input_.leftButton = 1;  // the pick pass itself makes no device call
  const std::vector<std::string> trace = TraceOf([&] { InScene([&] { menu.DrawAndPick(); }); });
  EXPECT_EQ(trace, Lines({{"BeginScene()", TraceLock(menu.menuQuad), TraceUnlock(menu.menuQuad),
                           TraceLock(menu.highlightQuad), TraceUnlock(menu.highlightQuad)},
                          TraceBeginOverlay(),
                          {TraceSetTexture(0, menu.highlightTexture)},
                          TraceDrawQuad(menu.highlightQuad),
                          {TraceSetTexture(0, menu.menuTexture),
                           d3d8::trace::RenderState(D3DRS_ALPHABLENDENABLE, TRUE)},
                          TraceDrawQuad(menu.menuQuad),
                          TraceEndOverlay(),
                          {"EndScene()"}}));
}

// With no picture files every texture stays empty, every quad is still drawn (with
// no texture bound) and nothing is reported.
TEST_F(OverlayDraw, MissingPicturesLeaveEmptyTexturesAndTheQuadsStillDraw) {
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  FadePicture cover;
  cover.fileName = kCoverFile;
  cover.Load(screen_);
  CornerLogo logo;
  logo.SetUp(screen_);
  logo.Load(screen_);
  TrackMenu menu;
  menu.SetUp(screen_, input_);
  menu.Load();
  MouseCursor cursor;
  cursor.SetUp(screen_);
  cursor.Load(screen_);
  EXPECT_EQ(cover.texture, nullptr);
  EXPECT_EQ(logo.texture, nullptr);
  EXPECT_EQ(menu.menuTexture, nullptr);
  EXPECT_EQ(menu.highlightTexture, nullptr);
  EXPECT_EQ(cursor.texture, nullptr);

  const std::vector<std::string> trace = TraceOf([&] {
    InScene([&] {
      device_->SetTexture(0, cover.texture);
      cover.Draw();
      menu.DrawAndPick();
      logo.Draw();
      cursor.Draw();
    });
  });
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // One line per missing picture, naming it by its full path; no message box.
  const std::string errors = ::testing::internal::GetCapturedStderr();
  for (const char* file : {"!textures/vinyxc.jpg", "!textures/vinyx_4.jpg", "!textures/Menu.jpg",
                           "!textures/Selected.jpg", "!textures/cursor.tga"}) {
    const std::string line = crt::DataFileFullPath(file) + ": no such file\n";
    EXPECT_NE(errors.find(line), std::string::npos) << line << "in\n" << errors;
  }
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 5) << errors;
  EXPECT_TRUE(host_->Messages().empty());

  const std::string fan = d3d8::trace::DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  std::vector<std::string> draws;
  for (const std::string& line : trace) {
    if (line.rfind("SetTexture(", 0) == 0 || line.rfind("SetStreamSource", 0) == 0 || line == fan) draws.push_back(line);
  }
  const std::string none = TraceSetTexture(0, nullptr);
  EXPECT_EQ(draws, (std::vector<std::string>{none, overlay_test::TraceStream(cover.quad), fan,
                                             none, overlay_test::TraceStream(menu.highlightQuad), fan,
                                             none, overlay_test::TraceStream(menu.menuQuad), fan,
                                             none, overlay_test::TraceStream(logo.quad), fan,
                                             none, overlay_test::TraceStream(cursor.quad), fan}));
}

}  // namespace
