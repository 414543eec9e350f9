// Overlay geometry from the design scale, read back from the quads the overlays
// wrote, at 1024 × 768 and 800 × 600. The pictures are missing here, so every
// texture stays empty.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "core/input_state.h"
#include "overlay/corner_logo.h"
#include "overlay/fade_picture.h"
#include "overlay/mouse_cursor.h"
#include "overlay/track_menu.h"
#include "tests/overlay/overlay_fixture.h"

namespace {

// kScreens fills these fields by position, so a change in their order must be made there too.
struct ScreenCase {
  UINT width;
  UINT height;
  ScreenRect logo;
  // Whole pixels, scaled and cut toward zero: −55 × 0.78125 = −42.97 becomes −42, where rounding
  // down would give −43.
  int32_t menuOffset;
  // Unrounded, but measured from the whole offset: 40 + 55 = 95, and 95 × 0.78125 − 42 = 32.21875.
  float rowX, rowY, rowWidth, rowHeight, rowGap;
  // The same rows with each edge cut to an integer on its own, so heights vary at 800 × 600: row 0
  // spans 25.96875 to 48.625, giving 25 to 48, and row 1 spans 54.09375 to 76.75, giving 54 to 76.
  std::array<TrackMenu::Row, 10> rows;
  float cursorSize;
};

// The fractions are multiples of 1/32, which floats hold exactly, so the tests can compare with
// EXPECT_EQ and need no tolerance.
const ScreenCase kScreens[] = {
    {1024, 768, {537.0f, -20.0f, 1049.0f, 236.0f}, -55, 40.0f, 32.0f, 352.0f, 29.0f, 7.0f,
     {{{40, 32, 392, 61}, {40, 68, 392, 97}, {40, 104, 392, 133}, {40, 140, 392, 169}, {40, 176, 392, 205},
       {40, 212, 392, 241}, {40, 248, 392, 277}, {40, 284, 392, 313}, {40, 320, 392, 349}, {40, 356, 392, 385}}},
     32.0f},
    {800, 600, {419.53125f, -15.625f, 819.53125f, 184.375f}, -42, 32.21875f, 25.96875f, 275.0f, 22.65625f, 5.46875f,
     {{{32, 25, 307, 48}, {32, 54, 307, 76}, {32, 82, 307, 104}, {32, 110, 307, 133}, {32, 138, 307, 161},
       {32, 166, 307, 189}, {32, 194, 307, 217}, {32, 222, 307, 245}, {32, 250, 307, 273}, {32, 279, 307, 301}}},
     25.0f},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// two cases must not share a size.
std::string ScreenName(const ::testing::TestParamInfo<ScreenCase>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class OverlayGeometry : public overlay_test::OverlayTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override { OpenScreen(GetParam().width, GetParam().height); }

  // Expects the quad to span `rect` in the standard vertex order, with z = rhw = 1,
  // the standard texture coordinates and the given colour.
  void ExpectQuad(IDirect3DVertexBuffer8* quad, const ScreenRect& rect, D3DCOLOR diffuse, const std::string& what) {
    ASSERT_NE(quad, nullptr) << what;
    const std::array<ScreenVertex, 4> v = QuadVertices(quad);
    // Clockwise from the top-left corner, with y growing downwards, which is an order a triangle
    // fan can draw.
    const float xs[4] = {rect.left, rect.right, rect.right, rect.left};
    const float ys[4] = {rect.top, rect.top, rect.bottom, rect.bottom};
    const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
      const std::string where = what + ", vertex " + std::to_string(i);
      EXPECT_EQ(v[i].x, xs[i]) << where;
      EXPECT_EQ(v[i].y, ys[i]) << where;
      EXPECT_EQ(v[i].z, 1.0f) << where;
      EXPECT_EQ(v[i].rhw, 1.0f) << where;
      EXPECT_EQ(v[i].diffuse, diffuse) << where;
      EXPECT_EQ(v[i].u, us[i]) << where;
      EXPECT_EQ(v[i].v, vs[i]) << where;
    }
  }

  void Draw(const std::function<void()>& draw) {
    device_->BeginScene();
    draw();
    device_->EndScene();
  }

  InputState input_;
};

TEST_P(OverlayGeometry, DesignScaleOfTheScreen) {
  // 800 / 1024 and 600 / 768 are both 0.78125, so one number serves both axes. A third screen size
  // would need its own value here.
  const float expected = GetParam().width == 1024 ? 1.0f : 0.78125f;
  EXPECT_EQ(screen_.sx, expected);
  EXPECT_EQ(screen_.sy, expected);
}

TEST_P(OverlayGeometry, CornerLogoRectangle) {
  CornerLogo logo;
  logo.SetUp(screen_);
  // The rectangle reaches past the top and right edges, by 20 and 25 pixels at 1024 × 768, and is
  // expected unclipped.
  const ScreenRect& r = GetParam().logo;
  EXPECT_EQ(logo.x, r.left);
  EXPECT_EQ(logo.y, r.top);
  EXPECT_EQ(logo.width, r.right - r.left);
  EXPECT_EQ(logo.height, r.bottom - r.top);
  EXPECT_STREQ(logo.fileName, "!textures\\vinyx_4.jpg");
  logo.Load(screen_);
  EXPECT_EQ(logo.texture, nullptr);
  ExpectQuad(logo.quad, r, 0xFFFFFFFF, "logo");
  Draw([&] { logo.Draw(); });  // drawing leaves the quad as loaded
  ExpectQuad(logo.quad, r, 0xFFFFFFFF, "logo after a draw");
}

TEST_P(OverlayGeometry, MenuOffsetsAndRowRectangles) {
  const ScreenCase& c = GetParam();
  TrackMenu menu;
  menu.SetUp(screen_, input_);
  EXPECT_EQ(menu.xOffset, c.menuOffset);
  EXPECT_EQ(menu.yOffset, c.menuOffset);
  EXPECT_EQ(menu.rowX, c.rowX);
  EXPECT_EQ(menu.rowY, c.rowY);
  EXPECT_EQ(menu.rowWidth, c.rowWidth);
  EXPECT_EQ(menu.rowHeight, c.rowHeight);
  EXPECT_EQ(menu.rowGap, c.rowGap);
  // The expected rows number ten per screen, so kRowCount must not grow past that without new
  // entries in both cases.
  for (int i = 0; i < TrackMenu::kRowCount; ++i) {
    const TrackMenu::Row& got = menu.rows[i];
    const TrackMenu::Row& want = c.rows[i];
    EXPECT_TRUE(got.left == want.left && got.top == want.top && got.right == want.right && got.bottom == want.bottom)
        << "row " << i << ": (" << got.left << ", " << got.top << ", " << got.right << ", " << got.bottom
        << "), expected (" << want.left << ", " << want.top << ", " << want.right << ", " << want.bottom << ")";
  }
}

TEST_P(OverlayGeometry, MenuPictureAndHighlightForEverySelectedIndex) {
  const ScreenCase& c = GetParam();
  TrackMenu menu;
  menu.SetUp(screen_, input_);
  menu.Load();
  EXPECT_EQ(menu.menuTexture, nullptr);
  EXPECT_EQ(menu.highlightTexture, nullptr);
  ExpectQuad(menu.highlightQuad, RectAt(c.rowX, c.rowY, c.rowWidth, c.rowHeight), 0xFFFFFFFF, "highlight at load");
  const auto offset = static_cast<float>(c.menuOffset);
  const float menuSize = 512.0f * screen_.sx;
  const float pitch = c.rowGap + c.rowHeight;
  for (int32_t index = 0; index < TrackMenu::kRowCount; ++index) {
    // Set by hand before each draw; DrawAndPick must place the highlight from this index within
    // the same call.
    menu.selectedIndex = index;
    Draw([&] { menu.DrawAndPick(); });
    // Rows step by height plus gap and stay unrounded here, unlike menu.rows: at 800 × 600 index 9
    // gives 25.96875 + 28.125 × 9 = 279.09375, not 279.
    const float top = c.rowY + pitch * static_cast<float>(index);
    ExpectQuad(menu.highlightQuad, RectAt(c.rowX, top, c.rowWidth, c.rowHeight), 0xFFFFFFFF,
               "highlight of index " + std::to_string(index));
    ExpectQuad(menu.menuQuad, RectAt(offset, offset, menuSize, menuSize), 0xFFFFFFFF,
               "menu with index " + std::to_string(index));
  }
}

TEST_P(OverlayGeometry, CoverQuadSpansTheScreen) {
  const auto w = static_cast<float>(GetParam().width);
  const auto h = static_cast<float>(GetParam().height);
  FadePicture cover;
  cover.fileName = "!textures\\vinyxc.jpg";
  cover.Load(screen_);
  EXPECT_EQ(cover.texture, nullptr);
  ExpectQuad(cover.quad, {0.0f, 0.0f, w, h}, 0xFFFFFFFF, "cover at load");
  // The level goes into red, green and blue alike while alpha stays opaque: 63 is 0x3F, hence
  // 0xFF3F3F3F.
  cover.level = 63;
  Draw([&] { cover.Draw(); });
  ExpectQuad(cover.quad, {0.0f, 0.0f, w, h}, 0xFF3F3F3F, "cover at level 63");
  // Zoom shrinks the picture about the screen's centre: at 1024 × 768, half size spans 256 to 768
  // across and 192 to 576 down.
  cover.zoom = 0.5f;
  Draw([&] { cover.Draw(); });
  ExpectQuad(cover.quad, {w / 4.0f, h / 4.0f, w * 0.75f, h * 0.75f}, 0xFF3F3F3F, "cover at zoom 0.5");
}

TEST_P(OverlayGeometry, CursorSizeAndPlacement) {
  const float size = GetParam().cursorSize;
  MouseCursor cursor;
  cursor.SetUp(screen_);
  EXPECT_EQ(cursor.width, size);
  EXPECT_EQ(cursor.height, size);
  EXPECT_STREQ(cursor.fileName, "!textures\\cursor.tga");
  // The pointer starts away from the corner, so the check for (0, 0) after the load can't pass by
  // accident.
  host_->WarpPointer(300, 200);
  cursor.Load(screen_);
  EXPECT_EQ(cursor.texture, nullptr);
  int x = -1, y = -1;
  host_->PointerPosition(x, y);
  EXPECT_EQ(x, 0);  // the load moves the pointer to the top-left corner
  EXPECT_EQ(y, 0);
  ExpectQuad(cursor.quad, {0.0f, 0.0f, size, size}, 0xFFFFFFFF, "cursor at load");
  // Draw rewrites the quad from the current pointer position, which becomes its top-left corner.
  host_->WarpPointer(100, 50);
  Draw([&] { cursor.Draw(); });
  ExpectQuad(cursor.quad, {100.0f, 50.0f, 100.0f + size, 50.0f + size}, 0xFFFFFFFF, "cursor at (100, 50)");
}

// Runs the tests above once for each entry of kScreens, under names such as
// Screens/OverlayGeometry.CursorSizeAndPlacement/800x600.
INSTANTIATE_TEST_SUITE_P(Screens, OverlayGeometry, ::testing::ValuesIn(kScreens), ScreenName);

}  // namespace
