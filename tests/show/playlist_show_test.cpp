// The show on the offline host with a playlist file of three tracks in the demo data:
// each track plays for its line's length, the third is followed by the first with the
// arm sweeping back, and the rows past the third take no click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/bass/bass_control.h"
#include "tests/show/demo_copy_fixture.h"
#include "tools/capture/capture_session.h"

namespace {

constexpr float kTicksPerSecond = 60.0f;
constexpr float kSweepTicks = 90.0f;

struct TrackStart {
  float tick;         // first frame at which the module plays
  std::string music;  // its file name
};

class PlaylistShow : public DemoCopyTest {
 protected:
  void TearDown() override {
    session_.reset();
    DemoCopyTest::TearDown();
  }
  // Starts the show, with `playlist` as the playlist file when given.
  void Start(const std::optional<std::string>& playlist) {
    if (playlist) dir_.Write("muza/playlist.txt", *playlist);
    capture::SessionConfig config;
    config.width = 320;
    config.height = 240;
    config.fps = 30;
    session_ = std::make_unique<capture::Session>(std::move(config));
    ::testing::internal::CaptureStderr();
    const bool started = session_->Start();
    loadingMessages_ = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
  }
  // Presses and releases the left button in the middle of row `index` over a few frames.
  void ClickRow(int index) {
    const TrackMenu::Row& row = session_->show().trackMenu.rows[index];
    const int x = (row.left + row.right) / 2;
    const int y = (row.top + row.bottom) / 2;
    session_->host().QueueEvent({host::EventKind::Motion, 0, x, y});
    session_->host().QueueEvent({host::EventKind::ButtonDown, 0, x, y});
    for (int i = 0; i < 3; ++i) Frame();
    session_->host().QueueEvent({host::EventKind::ButtonUp, 0, x, y});
    Frame();
  }
  // One frame; notes every module start and where the arm stands as a sweep begins.
  void Frame() {
    ASSERT_TRUE(session_->NextFrame());
    const PlaybackState& playback = session_->show().playback;
    // A freed module's handle may be given to the next, so a start is seen in the
    // sweep's end rather than in the handle.
    if (starts_.empty() || (sweeping_ && playback.sweepActive == 0)) {
      starts_.push_back({session_->FrameTick(), bass::MusicName(playback.music)});
    }
    if (playback.sweepActive != 0 && !sweeping_) sweepsFrom_.push_back(playback.armPosition);
    sweeping_ = playback.sweepActive != 0;
  }
  void RunTo(float tick) {
    while (session_->NextFrameTick() < tick) Frame();
  }
  // Runs until the `count`th module start has been seen, for at most `limit` ticks.
  void RunToStart(size_t count, float limit) {
    while (starts_.size() < count && session_->NextFrameTick() < limit) Frame();
    ASSERT_EQ(starts_.size(), count) << "by tick " << limit;
  }

  std::unique_ptr<capture::Session> session_;
  std::string loadingMessages_;
  std::vector<TrackStart> starts_;
  bool sweeping_ = false;
  std::vector<float> sweepsFrom_;
};

TEST_F(PlaylistShow, ThreeTracksPlayTheirLengthsInTurnAndTheRowsPastTheThirdTakeNoClick) {
  Start("# a disk of three\n0:04 One\n0:03 Two\n0:05 Three\n");
  EXPECT_EQ(loadingMessages_, "");
  EXPECT_EQ(session_->show().trackMenu.trackCount, 3);

  // While track 3 plays, row 5 is clicked: nothing happens. Clicks count from tick 600.
  RunToStart(3, 1200.0f);
  RunTo(std::max(session_->NextFrameTick() + 30.0f, 640.0f));
  ASSERT_EQ(starts_.size(), 3u) << "track 3 still plays";
  ASSERT_EQ(session_->show().trackMenu.enabled, 1) << "the click comes while the menu takes clicks";
  ClickRow(4);
  EXPECT_EQ(session_->show().trackMenu.selectedIndex, 2);
  EXPECT_EQ(session_->show().playback.sweepActive, 0);

  // Track 1 follows track 3; while it plays, row 2 is clicked, and takes it.
  RunToStart(4, 2000.0f);
  ClickRow(1);
  RunToStart(5, 2400.0f);
  EXPECT_EQ(session_->show().trackMenu.selectedIndex, 1);

  const std::vector<std::string> order = {"muza\\01.xm", "muza\\02.xm", "muza\\03.xm", "muza\\01.xm",
                                          "muza\\02.xm"};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(starts_[i].music, order[i]) << "start " << i;
  // Each of the three played its line's length, then the arm swept for 90 ticks (and up
  // to two frames) before the next began. A counted second lasts up to a frame more
  // than 1000 ms; the countdown's stopwatch runs on through a change, so the first
  // counted second of a track after the first may be short by up to a whole second.
  const float lengths[] = {4.0f, 3.0f, 5.0f};
  for (size_t i = 0; i < 3; ++i) {
    const float played = starts_[i + 1].tick - starts_[i].tick - kSweepTicks;
    const float shortest = (i == 0 ? lengths[i] : lengths[i] - 1.0f) * kTicksPerSecond;
    EXPECT_GE(played, shortest) << "track " << i + 1;
    EXPECT_LE(played, lengths[i] * (kTicksPerSecond + 2.0f) + 4.5f) << "track " << i + 1;
  }
  // The arm swept from tracks 1, 2 and 3 (back to 1), then from 1 for the click.
  EXPECT_EQ(sweepsFrom_, (std::vector<float>{0.0f, 250.0f, 500.0f, 0.0f}));
}

TEST_F(PlaylistShow, WithoutTheFileTheFixedPlaylistHoldsAndNothingIsSaid) {
  Start(std::nullopt);
  EXPECT_EQ(loadingMessages_, "");
  EXPECT_EQ(session_->show().trackMenu.trackCount, 10);
  EXPECT_EQ(session_->show().playback.minutesLeft, 5);
  EXPECT_EQ(session_->show().playback.secondsLeft, 36);
}

TEST_F(PlaylistShow, AMalformedLineIsReportedAndItsTrackKeepsTheFixedLength) {
  Start("0:04 One\n4:5 Two\n");
  EXPECT_EQ(loadingMessages_, "muza/playlist.txt:2: no length M:SS at the start of \"4:5 Two\"; track 2 keeps 3:42\n");
  EXPECT_EQ(session_->show().trackMenu.trackCount, 2);
  EXPECT_EQ(session_->show().playback.playlist.tracks[1].minutes, 3);
  EXPECT_EQ(session_->show().playback.playlist.tracks[1].seconds, 42);
}

}  // namespace
