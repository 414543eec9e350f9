// The player keys in the real show on the offline host with the demo content: each
// key is pressed and released between two frames, so the frame after sees it once.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/bass/bass_control.h"
#include "platform/win32/win32.h"
#include "player/playlist.h"
#include "tests/show/demo_copy_fixture.h"
#include "tools/capture/capture_session.h"

namespace {

class PlayerKeysShow : public DemoCopyTest {
 protected:
  void SetUp() override {
    DemoCopyTest::SetUp();
    if (HasFatalFailure()) return;
    capture::SessionConfig config;
    config.width = 160;
    config.height = 120;
    config.fps = 20;  // a sweep of 90 ticks is 30 frames
    session_ = std::make_unique<capture::Session>(std::move(config));
    ASSERT_TRUE(session_->Start());
    while (session_->NextFrameTick() < 610.0f) ASSERT_TRUE(session_->NextFrame());  // the menu is up
  }
  void TearDown() override {
    session_.reset();
    DemoCopyTest::TearDown();
  }
  void Tap(int key) {
    session_->host().QueueEvent({host::EventKind::KeyDown, key});
    session_->host().QueueEvent({host::EventKind::KeyUp, key});
    ASSERT_TRUE(session_->NextFrame());  // its pump pass takes both
    ASSERT_TRUE(session_->NextFrame());  // the next frame sees the press
    EXPECT_EQ(show().input.keys[key], 0) << "released in the pass after that frame";
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(session_->NextFrame());
  }
  // Puts the show on `track` as if it had been playing it since the last change.
  void PlaceOn(int track) {
    TrackMenu& menu = session_->show().trackMenu;
    menu.selectedIndex = menu.previousIndex = track;
    session_->show().playback.armPosition = static_cast<float>(track) * kArmStep;
  }
  Show& show() { return session_->show(); }

  std::unique_ptr<capture::Session> session_;
};

TEST_F(PlayerKeysShow, NextAndPreviousWorkAsAClickOnTheRow) {
  const struct {
    int from;        // track index (row 1 is index 0)
    int key;
    int to;
  } rows[] = {
      {0, VK_RIGHT, 1}, {0, 'N', 1},     {0, VK_LEFT, 9}, {0, 'P', 9},
      {4, VK_RIGHT, 5}, {4, VK_LEFT, 3},
      {9, 'N', 0},      {9, VK_RIGHT, 0}, {9, 'P', 8},
  };
  for (const auto& row : rows) {
    const std::string name = "from row " + std::to_string(row.from + 1) + " key " + std::to_string(row.key);
    PlaceOn(row.from);
    Tap(row.key);
    EXPECT_EQ(show().trackMenu.selectedIndex, row.to) << name;
    EXPECT_EQ(show().trackMenu.previousIndex, row.from) << name;
    EXPECT_EQ(show().playback.sweepActive, 1) << name << ": the arm sweeps first";
    EXPECT_EQ(show().trackMenu.enabled, 0) << name;
    const std::string before = bass::MusicName(show().playback.music);
    Frames(10);
    // A key while the arm sweeps is ignored, as a click would be.
    Tap(VK_RIGHT);
    Tap('P');
    EXPECT_EQ(show().trackMenu.selectedIndex, row.to) << name;
    EXPECT_EQ(bass::MusicName(show().playback.music), before) << name << ": the old track plays during the sweep";
    Frames(25);
    EXPECT_EQ(show().playback.sweepActive, 0) << name;
    EXPECT_EQ(bass::MusicName(show().playback.music), kPlaylist[row.to].fileName) << name;
    EXPECT_EQ(show().playback.armPosition, static_cast<float>(row.to) * kArmStep) << name;
    Frames(2);
    EXPECT_EQ(show().playback.sweepActive, 0) << name << ": the keys pressed during the sweep started none";
  }
}

TEST_F(PlayerKeysShow, SpacePausesTheMusicAndTheCountdownWhileTheSceneMoves) {
  Tap(VK_SPACE);
  ASSERT_EQ(show().playback.paused, 1);
  const int32_t minutes = show().playback.minutesLeft;
  const int32_t seconds = show().playback.secondsLeft;
  std::vector<uint32_t> first, later;
  ASSERT_TRUE(session_->ReadFrame(first));
  Frames(60);  // 3 s
  ASSERT_TRUE(session_->ReadFrame(later));
  EXPECT_NE(first, later) << "the scene goes on moving";
  EXPECT_EQ(show().playback.minutesLeft, minutes);
  EXPECT_EQ(show().playback.secondsLeft, seconds);
  Tap(VK_SPACE);
  EXPECT_EQ(show().playback.paused, 0);
  Frames(44);  // 2.2 s
  EXPECT_LT(show().playback.minutesLeft * 60 + show().playback.secondsLeft, minutes * 60 + seconds - 1);
}

TEST_F(PlayerKeysShow, VolumeKeysSetTheLevel) {
  const struct { int key; int32_t level; bool muted; } steps[] = {
      {VK_OEM_MINUS, 90, false}, {VK_SUBTRACT, 80, false}, {VK_ADD, 90, false}, {VK_OEM_PLUS, 100, false},
      {VK_OEM_PLUS, 100, false}, {'M', 100, true},         {'M', 100, false},
  };
  for (const auto& step : steps) {
    Tap(step.key);
    EXPECT_EQ(show().volume.level, step.level) << step.key;
    EXPECT_EQ(show().volume.muted, step.muted) << step.key;
  }
}

}  // namespace
