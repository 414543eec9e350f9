// The track menu's pick pass at 1024 × 768: which pointer positions select which
// row, and when picks are taken at all.
#include <gtest/gtest.h>

#include <string>

#include "core/input_state.h"
#include "overlay/track_menu.h"
#include "player/playback.h"
#include "tests/overlay/overlay_fixture.h"

namespace {

constexpr int32_t kNone = -1;
constexpr int32_t kStartIndex = 3;

class OverlayPick : public overlay_test::OverlayTest {
 protected:
  void SetUp() override {
    OpenScreen(1024, 768);
    if (IsSkipped() || HasFatalFailure()) return;
    menu_.SetUp(screen_, input_);
    menu_.Load();
    menu_.selectedIndex = kStartIndex;
  }

  // One draw-and-pick pass with the pointer at (x, y).
  void PickAt(int x, int y) {
    host_->WarpPointer(x, y);
    device_->BeginScene();
    menu_.DrawAndPick();
    device_->EndScene();
  }

  InputState input_;
  TrackMenu menu_;
};

struct PointCase {
  int x;
  int y;
  int32_t row;  // kNone: nothing selected
  const char* what;
};

class OverlayPickPoint : public OverlayPick, public ::testing::WithParamInterface<PointCase> {};

TEST_P(OverlayPickPoint, SelectsTheRowStrictlyInside) {
  const PointCase c = GetParam();
  input_.leftButton = 1;
  PickAt(c.x, c.y);
  if (c.row == kNone) {
    EXPECT_EQ(menu_.changed, 0) << c.what;
    EXPECT_EQ(menu_.selectedIndex, kStartIndex) << c.what;
    EXPECT_EQ(menu_.previousIndex, 0) << c.what;
  } else {
    EXPECT_EQ(menu_.changed, 1) << c.what;
    EXPECT_EQ(menu_.selectedIndex, c.row) << c.what;
    EXPECT_EQ(menu_.previousIndex, kStartIndex) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, OverlayPickPoint,
    ::testing::Values(PointCase{41, 33, 0, "just inside row 0"}, PointCase{391, 384, 9, "just inside row 9"},
                      PointCase{200, 62, kNone, "gap below row 0"}, PointCase{200, 65, kNone, "gap above row 1"},
                      PointCase{200, 70, 1, "row 1"}, PointCase{200, 215, 5, "row 5"},
                      PointCase{40, 45, kNone, "left border"}, PointCase{392, 45, kNone, "right border"},
                      PointCase{200, 32, kNone, "top border"}, PointCase{200, 61, kNone, "bottom border"},
                      PointCase{200, 356, kNone, "top border of row 9"},
                      PointCase{200, 385, kNone, "bottom border of row 9"},
                      PointCase{200, 400, kNone, "below the last row"}, PointCase{0, 0, kNone, "screen corner"},
                      PointCase{600, 45, kNone, "right of the menu"}),
    d3d8_test::RowName<PointCase>);

TEST_F(OverlayPick, NothingWithoutTheButtonOrWhileDisabled) {
  menu_.changed = 1;
  input_.leftButton = 0;
  PickAt(200, 70);
  EXPECT_EQ(menu_.changed, 0) << "button up";
  EXPECT_EQ(menu_.selectedIndex, kStartIndex);

  menu_.changed = 1;
  menu_.enabled = 0;
  input_.leftButton = 1;
  PickAt(200, 70);
  EXPECT_EQ(menu_.changed, 0) << "disabled";
  EXPECT_EQ(menu_.selectedIndex, kStartIndex);
  EXPECT_EQ(menu_.previousIndex, 0);
}

// With the playback controller after the pick pass, as in the frame: a held button
// picks, the switch disables the menu for its 90-tick sweep, and the first pass after
// the switch has completed picks again (the same row, so previous = selected).
TEST_F(OverlayPick, HeldButtonPicksAgainOnTheFirstFrameAfterASwitch) {
  ::testing::internal::CaptureStderr();  // the audio library's notes on the missing modules
  PlaybackState playback;
  playback.sweepStopwatch.Start();
  input_.leftButton = 1;
  int picks = 0;
  int lastPickFrame = -1;
  int completedFrame = -1;
  for (int frame = 0; frame < 200; ++frame) {
    const bool wasEnabled = menu_.enabled != 0;
    PickAt(200, 105);  // row 2
    if (menu_.changed != 0) {
      ++picks;
      EXPECT_TRUE(wasEnabled) << "frame " << frame;
      if (picks == 2) {
        EXPECT_EQ(frame, completedFrame + 1) << "the second pick comes right after the switch";
      }
      lastPickFrame = frame;
    }
    RequestTrackChange(playback, menu_);
    const int32_t sweeping = playback.sweepActive;
    StepSweep(playback, menu_);
    if (sweeping != 0 && playback.sweepActive == 0) completedFrame = frame;
    UpdateSweepStopwatch(playback);
    host_->Advance(16);
    if (picks == 2) break;
  }
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(picks, 2);
  EXPECT_GT(lastPickFrame, 90 * 1000 / 60 / 16) << "no pick during the 90-tick sweep";
  EXPECT_EQ(menu_.selectedIndex, 2);
  EXPECT_EQ(menu_.previousIndex, 2);
}

}  // namespace
