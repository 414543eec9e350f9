// The mouse cursor: its picture drawn with its own alpha, the states it leaves, and
// the idle watch with the window latch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/info_window.h"
#include "overlay/mouse_cursor.h"
#include "platform/d3d8/call_trace.h"
#include "tests/overlay/overlay_fixture.h"

namespace {

using d3d8_test::Rgb;
using overlay_test::Lines;

class OverlayCursor : public overlay_test::OverlayTest {
 protected:
  // A skip or fatal failure inside OpenScreen returns from that function alone, so it is checked
  // here before the screen is used.
  void SetUp() override {
    OpenScreen(1024, 768);
    if (IsSkipped() || HasFatalFailure()) return;
    cursor_.SetUp(screen_);
  }

  // The pointer is moved before the scene starts, so this draw already sees the new position.
  void DrawAt(int x, int y) {
    host_->WarpPointer(x, y);
    Draw();
  }
  void Draw() {
    device_->BeginScene();
    cursor_.Draw();
    device_->EndScene();
  }
  // Leaves the pointer where it is, so each draw counts as one more still frame for the idle
  // watch.
  void DrawStill(int frames) {
    for (int i = 0; i < frames; ++i) Draw();
  }

  MouseCursor cursor_;
};

// A 32 × 32 picture opaque magenta in its top-left quarter and transparent elsewhere,
// drawn with the pointer at (100, 200) over a green screen.
TEST_F(OverlayCursor, PictureIsBlendedByItsOwnAlpha) {
  data_->Write(MouseCursor::kFile, overlay_test::QuarterOpaqueTga(32, 32, 0xFF00FF));
  cursor_.Load(screen_);
  ASSERT_NE(cursor_.texture, nullptr);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF005000, 1.0f, 0);
  // With the diffuse alpha left selected, the transparent parts come out right only if Draw
  // selects the texture's alpha itself.
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);  // as a previous frame leaves it
  DrawAt(100, 200);
  ExpectPixel(105, 205, Rgb{255, 0, 255}, 1, "opaque quarter");
  // The clear colour 0xFF005000 has green 0x50, which is 80, so an untouched pixel reads (0, 80,
  // 0).
  ExpectPixel(125, 205, Rgb{0, 80, 0}, 1, "transparent right half");
  ExpectPixel(105, 225, Rgb{0, 80, 0}, 1, "transparent bottom half");
  ExpectPixel(99, 205, Rgb{0, 80, 0}, 0, "left of the hot spot");
}

TEST_F(OverlayCursor, FollowsThePointerToTheScreensEdgesClipped) {
  data_->Write(MouseCursor::kFile, overlay_test::QuarterOpaqueTga(32, 32, 0xFFFFFF));
  cursor_.Load(screen_);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  // From here 8 columns and 8 rows remain on the screen, so the quad runs over both edges. The
  // last pixel, (1023, 767), is 7 right of and 7 below the pointer, still within the opaque
  // quarter.
  DrawAt(1016, 760);
  ExpectPixel(1023, 767, Rgb{255, 255, 255}, 1, "bottom-right pixel");
  ExpectPixel(1015, 767, Rgb{0, 0, 0}, 0, "left of the hot spot");
}

TEST_F(OverlayCursor, DrawCallsAndTheStatesItLeaves) {
  data_->Write(MouseCursor::kFile, overlay_test::QuarterOpaqueTga(8, 8, 0xFFFFFF));
  cursor_.Load(screen_);
  ASSERT_NE(cursor_.texture, nullptr);
  // Warped outside the traced call, so the trace holds the draw alone.
  host_->WarpPointer(10, 20);
  const std::vector<std::string> trace = TraceOf([&] { Draw(); });
  using d3d8::trace::RenderState;
  using d3d8::trace::TextureStageState;
  // The order matters: the quad is refilled first, then blend factors, texture and stage states
  // are set, and the alpha argument goes back to diffuse only after the quad is drawn.
  EXPECT_EQ(trace, Lines({{"BeginScene()", overlay_test::TraceLock(cursor_.quad), overlay_test::TraceUnlock(cursor_.quad),
                           RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
                           RenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
                           overlay_test::TraceSetTexture(0, cursor_.texture),
                           TextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
                           TextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE),
                           TextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1)},
                          overlay_test::TraceBeginOverlay(),
                          overlay_test::TraceDrawQuad(cursor_.quad),
                          overlay_test::TraceEndOverlay(),
                          {TextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE), "EndScene()"}}));

  struct StateCase {
    const char* name;
    DWORD value;
    DWORD expected;
  };
  auto render = [&](D3DRENDERSTATETYPE state) {
    // A starting value that matches none of the expected states, so a getter that writes nothing
    // fails the comparison.
    DWORD value = 0xDEAD;
    device_->GetRenderState(state, &value);
    return value;
  };
  auto stage = [&](D3DTEXTURESTAGESTATETYPE type) {
    DWORD value = 0xDEAD;
    device_->GetTextureStageState(0, type, &value);
    return value;
  };
  // Read after the scene has ended. The blend factors remain as the cursor set them, while
  // blending itself is off again.
  const StateCase states[] = {
      {"SRCBLEND", render(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA},
      {"DESTBLEND", render(D3DRS_DESTBLEND), D3DBLEND_INVSRCALPHA},
      {"CULLMODE", render(D3DRS_CULLMODE), D3DCULL_CW},
      {"LIGHTING", render(D3DRS_LIGHTING), TRUE},
      {"ALPHABLENDENABLE", render(D3DRS_ALPHABLENDENABLE), FALSE},
      {"ZENABLE", render(D3DRS_ZENABLE), TRUE},
      {"ALPHAOP", stage(D3DTSS_ALPHAOP), D3DTOP_SELECTARG1},
      {"ALPHAARG1", stage(D3DTSS_ALPHAARG1), D3DTA_DIFFUSE},
      {"ALPHAARG2", stage(D3DTSS_ALPHAARG2), D3DTA_TEXTURE},
      {"COLOROP", stage(D3DTSS_COLOROP), D3DTOP_MODULATE},
  };
  for (const StateCase& s : states) EXPECT_EQ(s.value, s.expected) << s.name;
}

TEST_F(OverlayCursor, IdleOnThe301stStillDrawNotThe300th) {
  host_->WarpPointer(500, 400);
  cursor_.Load(screen_);  // moves the pointer to (0, 0), where the idle watch starts
  DrawStill(300);
  // After 300 still draws the count stands at 300 but idle is not yet set; the next draw sets it.
  EXPECT_EQ(cursor_.idle, 0);
  EXPECT_EQ(cursor_.stillFrames, 300u);
  DrawStill(1);
  EXPECT_EQ(cursor_.idle, 1);
  // The draw that sets idle leaves the latch at 0, which is what lets the following frame see that
  // the window has yet to be opened.
  EXPECT_EQ(cursor_.windowLatch, 0);
  DrawStill(1000);
  EXPECT_EQ(cursor_.idle, 1);
}

struct MoveCase {
  int dx;
  int dy;
};

class OverlayCursorMove : public OverlayCursor, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(OverlayCursorMove, AnyMovementClearsIdleAndRestartsTheCount) {
  cursor_.Load(screen_);
  // Moves away from (0, 0), where Load put the pointer, so the 400 still draws are counted from
  // this spot and run well past the 301 needed.
  DrawAt(300, 300);
  DrawStill(400);
  ASSERT_EQ(cursor_.idle, 1);
  DrawAt(300 + GetParam().dx, 300 + GetParam().dy);
  EXPECT_EQ(cursor_.idle, 0);
  EXPECT_EQ(cursor_.stillFrames, 0u);
  DrawStill(300);
  EXPECT_EQ(cursor_.idle, 0) << "the count starts again";
  DrawStill(1);
  EXPECT_EQ(cursor_.idle, 1);
}

// One pixel along either axis, in either direction, is enough to count as movement; the last case
// moves along both at once.
INSTANTIATE_TEST_SUITE_P(Moves, OverlayCursorMove,
                         ::testing::Values(MoveCase{1, 0}, MoveCase{0, 1}, MoveCase{-1, 0}, MoveCase{0, -1},
                                           MoveCase{-1, -1}),
                         d3d8_test::RowName<MoveCase>);

// What one draw does to the flags, from the flags and the count it finds.
struct LatchCase {
  // Values written into the cursor just before the draw under test; the After fields are what it
  // must leave.
  int32_t idle, latch;
  uint32_t still;
  bool moved;
  int32_t idleAfter, latchAfter;
};

class OverlayCursorLatch : public OverlayCursor, public ::testing::WithParamInterface<LatchCase> {};

TEST_P(OverlayCursorLatch, DrawWritesTheLatch) {
  const LatchCase c = GetParam();
  cursor_.Load(screen_);
  // Lets the cursor record (50, 50) first, so that the next draw there counts as still and one at
  // 51 as moved. The flags are overwritten afterwards because this draw changes them too.
  DrawAt(50, 50);
  cursor_.idle = c.idle;
  cursor_.windowLatch = c.latch;
  cursor_.stillFrames = c.still;
  DrawAt(c.moved ? 51 : 50, 50);
  EXPECT_EQ(cursor_.idle, c.idleAfter);
  EXPECT_EQ(cursor_.windowLatch, c.latchAfter);
}

// In each row the latch afterwards equals the idle flag found before the draw, whether or not the
// pointer moved. The rows with counts 299 and 300 sit on either side of the idle threshold.
INSTANTIATE_TEST_SUITE_P(Draws, OverlayCursorLatch,
                         ::testing::Values(LatchCase{1, 1, 400, true, 0, 1},   // the window closes next frame
                                           LatchCase{0, 1, 10, true, 0, 0},    // moving again, already told
                                           LatchCase{0, 0, 300, false, 1, 0},  // idle now: opens next frame
                                           LatchCase{1, 1, 301, false, 1, 1},  // stays open
                                           LatchCase{0, 0, 299, false, 0, 0}),
                         d3d8_test::RowName<LatchCase>);

// The frame's hand-off in front of each draw (open once on the first frame after
// idle is set, close once on the first frame after the pointer moves again) with the
// cursor's own latch writes.
TEST_F(OverlayCursor, InfoWindowIsToldToOpenOnceAndToCloseOnce) {
  cursor_.Load(screen_);
  std::vector<std::pair<int, int32_t>> commands;  // frame, command
  // Runs the hand-off before the draw, so it acts on the flags the previous frame's draw left.
  // That is why each command comes one frame after the change that causes it.
  auto frame = [&](int index, int x, int y) {
    if (cursor_.idle != 0 && cursor_.windowLatch == 0) {
      commands.emplace_back(index, InfoWindow::kOpen);
      // Marks the window as told, so the next frames do not send the open command again.
      cursor_.windowLatch = 1;
    } else if (cursor_.idle == 0 && cursor_.windowLatch != 0) {
      commands.emplace_back(index, InfoWindow::kClose);
      cursor_.windowLatch = 0;
    }
    DrawAt(x, y);
  };
  int index = 0;
  // Frames 0 to 300 are 301 still draws, so idle is set at the end of frame 300 and frame 301
  // sends the open command.
  for (; index < 500; ++index) frame(index, 0, 0);
  // The hand-off of frame 500 still finds idle set; its draw then clears idle but leaves the latch
  // at 1, so the close command goes out in frame 501.
  frame(index++, 10, 0);  // frame 500 moves the pointer
  // These 199 still frames stay below the 301 needed for idle, so no second open command may
  // appear.
  for (; index < 700; ++index) frame(index, 10, 0);
  EXPECT_EQ(commands, (std::vector<std::pair<int, int32_t>>{{301, InfoWindow::kOpen}, {501, InfoWindow::kClose}}));
}

}  // namespace
