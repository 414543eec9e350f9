// The whole show on the offline host with the demo content, as the capture tool runs
// it: what the screen shows at chosen ticks, and what a click, a resting mouse and
// Escape do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/bass/bass_control.h"
#include "platform/d3d8/d3d8.h"
#include "tests/show/demo_copy_fixture.h"
#include "tools/capture/capture_session.h"

namespace {

// Runs the show frame by frame against a tick clock and checks pictures, state and sound at chosen
// moments. Start builds a session, optionally with input scripted by tick; RunTo steps it to a
// tick and returns that frame's pixels, which MeanBrightness reduces to one number. A session only
// moves forward, so the ticks asked of it have to rise.
constexpr unsigned kWidth = 320;
constexpr unsigned kHeight = 240;

using Frame = std::vector<uint32_t>;

// Averages red, green and blue over the rectangle, with right and bottom exclusive and the top
// byte ignored. The result runs from 0 to 255: a lone pixel 0x00FF0000 gives 255 / 3 = 85. The
// rectangle must hold at least one pixel, since its area is part of the divisor.
double MeanBrightness(const Frame& frame, int left = 0, int top = 0, int right = kWidth, int bottom = kHeight) {
  double sum = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint32_t p = frame[static_cast<size_t>(y) * kWidth + x];
      sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    }
  }
  return sum / (3.0 * (right - left) * (bottom - top));
}

class ShowTimeline : public DemoCopyTest {
 protected:
  void TearDown() override {
    session_.reset();
    DemoCopyTest::TearDown();
  }
  void Start(std::vector<capture::ScriptEvent> script = {}) {
    capture::SessionConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.script = std::move(script);
    config.keepAudio = true;
    session_ = std::make_unique<capture::Session>(std::move(config));
    ASSERT_TRUE(session_->Start());
  }
  // Runs frames up to the first one drawn at or after `tick`; returns its picture.
  Frame RunTo(float tick) {
    // Stops while the wanted frame is still undrawn, so that the call below draws it. Each RunTo
    // therefore asks for at least one frame, even when the tick has already passed.
    while (session_->NextFrameTick() < tick && session_->NextFrame()) {
    }
    EXPECT_TRUE(session_->NextFrame()) << "the show ended before tick " << tick;
    Frame frame;
    EXPECT_TRUE(session_->ReadFrame(frame));
    return frame;
  }
  static capture::ScriptEvent At(float tick, host::EventKind kind, int key, int x = 0, int y = 0) {
    return {tick, {kind, key, x, y}};
  }

  std::unique_ptr<capture::Session> session_;
};

TEST_F(ShowTimeline, CoverSceneMenuLogoAndCursorAppearOnTime) {
  Start();
  const Frame first = RunTo(0.0f);
  EXPECT_EQ(MeanBrightness(first), 0.0) << "t = 0 is black";

  const Frame half = RunTo(100.0f);   // level 127
  const Frame full = RunTo(200.0f);   // level 255
  const Frame still = RunTo(280.0f);  // level 255, still no scene
  EXPECT_EQ(full, still) << "the cover stands at full brightness from tick 200";
  EXPECT_GT(MeanBrightness(full), 10.0);
  // Level 127 of 255 should give a ratio near 0.498, so about 0.468 to 0.528 passes.
  EXPECT_NEAR(MeanBrightness(half) / MeanBrightness(full), 127.0 / 255.0, 0.03);

  RunTo(450.0f);
  EXPECT_EQ(session_->show().startCover.level, 63) << "the cover at 63 over the scene";
  RunTo(500.0f);
  session_->show().startCover.level = 77;  // a draw would set it
  const Frame scene = RunTo(560.0f);
  EXPECT_GT(MeanBrightness(scene), 3.0) << "the scene is lit";
  EXPECT_EQ(session_->show().startCover.level, 77) << "no cover is drawn from tick 500 on";

  // The menu in the top-left and the logo in the top-right arrive after tick 600.
  const Frame beforeMenu = RunTo(598.0f);
  const Frame withMenu = RunTo(602.0f);
  EXPECT_GT(MeanBrightness(withMenu, 20, 20, 120, 120), MeanBrightness(beforeMenu, 20, 20, 120, 120) + 5.0);
  EXPECT_GT(MeanBrightness(withMenu, 200, 0, 320, 60), MeanBrightness(beforeMenu, 200, 0, 320, 60) + 5.0);

  // The cursor stands at the top-left pixel the loading put the pointer on.
  const Frame beforeCursor = RunTo(698.0f);
  const Frame withCursor = RunTo(702.0f);
  EXPECT_GT(MeanBrightness(withCursor, 0, 0, 6, 6), MeanBrightness(beforeCursor, 0, 0, 6, 6) + 20.0);
}

TEST_F(ShowTimeline, ClickOnTheFourthRowSwingsTheArmAndPlaysTheFourthModule) {
  Start();
  // This first run only finds out where the fourth row lies, because the click's script has to be
  // given before a session starts.
  RunTo(990.0f);
  const TrackMenu::Row row = session_->show().trackMenu.rows[3];
  const int x = (row.left + row.right) / 2;
  const int y = (row.top + row.bottom) / 2;
  // Start constructs the new session before assigning it over the old one, so without this reset
  // both would be alive at once.
  session_.reset();
  Start({At(1000.0f, host::EventKind::ButtonDown, 0, x, y), At(1002.0f, host::EventKind::ButtonUp, 0, x, y)});

  RunTo(1000.0f);
  PlaybackState& playback = session_->show().playback;
  const HMUSIC first = playback.music;
  EXPECT_EQ(bass::MusicName(first), "muza\\01.xm");
  RunTo(1046.0f);
  EXPECT_EQ(playback.sweepActive, 1);
  EXPECT_GT(playback.armPosition, 0.0f);
  EXPECT_LT(playback.armPosition, 750.0f);
  EXPECT_EQ(playback.music, first) << "the first module plays on during the swing";

  RunTo(1095.0f);
  EXPECT_EQ(playback.sweepActive, 0);
  EXPECT_FLOAT_EQ(playback.armPosition, 750.0f);
  EXPECT_EQ(bass::MusicName(playback.music), "muza\\04.xm");
  EXPECT_EQ(session_->show().trackMenu.selectedIndex, 3);

  // What is heard now is the fourth module's opening, not the first's.
  const size_t changeFrame = session_->host().RenderedAudio().size() / 2;
  RunTo(1160.0f);
  const std::vector<float>& audio = session_->host().RenderedAudio();
  const size_t length = std::min<size_t>(audio.size() - changeFrame * 2, 44100);
  double difference = 0, energy = 0;
  for (size_t i = 0; i < length; ++i) {
    // Compares with the start of the recording, where the first module opened. Identical stretches
    // would give 0; the check below needs more than a fifth of the new stretch's own energy.
    difference += std::abs(audio[changeFrame * 2 + i] - audio[i]);
    energy += std::abs(audio[changeFrame * 2 + i]);
  }
  EXPECT_GT(energy, 10.0) << "the fourth module is heard";
  EXPECT_GT(difference, energy * 0.2) << "and it sounds unlike the first module's opening";
}

TEST_F(ShowTimeline, RestingMouseSlidesTheWindowInAndAMoveSlidesItOut) {
  Start();
  RunTo(700.01f);  // the first frame that draws the cursor: its first still draw
  const MouseCursor& cursor = session_->show().mouseCursor;
  const InfoWindow& window = session_->show().infoWindow;
  // RunTo already made draw 1, so counting from 2 to 300 adds 299 frames, and idle must flip on
  // the one after them.
  for (int draw = 2; draw <= 300; ++draw) ASSERT_TRUE(session_->NextFrame());
  EXPECT_EQ(cursor.idle, 0) << "300 still draws";
  ASSERT_TRUE(session_->NextFrame());
  EXPECT_EQ(cursor.idle, 1) << "the 301st";

  RunTo(session_->FrameTick() + 2.0f);  // the frame hands the window its open command
  const float openedAt = session_->FrameTick();
  const float startY = window.y;
  RunTo(openedAt + 75.0f);
  // y falls as the window comes in: homeY is its resting place and startY the larger value it set
  // out from.
  EXPECT_LT(window.y, startY);
  EXPECT_GT(window.y, window.homeY) << "half way in";
  RunTo(openedAt + 152.0f);
  EXPECT_FLOAT_EQ(window.y, window.homeY) << "in place after 150 ticks";

  session_->host().QueueEvent({host::EventKind::Motion, 0, 50, 50});
  RunTo(session_->FrameTick() + 2.0f);
  EXPECT_EQ(cursor.idle, 0);
  const float closingAt = session_->FrameTick();
  RunTo(closingAt + 75.0f);
  EXPECT_GT(window.y, window.homeY) << "on its way out";
  RunTo(closingAt + 160.0f);
  EXPECT_GE(window.y, startY) << "slid out again";
}

TEST_F(ShowTimeline, EscapeShowsTheEndCoverFadesAndEndsWithZero) {
  Start({At(1200.0f, host::EventKind::KeyDown, 0x1B)});
  RunTo(1200.0f);
  EXPECT_TRUE(session_->InFadeOut());
  const Frame hold = RunTo(1210.0f);
  const Frame laterHold = RunTo(1340.0f);
  EXPECT_EQ(hold, laterHold) << "the end cover holds for 150 ticks";
  EXPECT_GT(MeanBrightness(hold), 10.0);
  const Frame fading = RunTo(1400.0f);
  EXPECT_LT(MeanBrightness(fading), MeanBrightness(hold) * 0.8);
  // Runs out the rest of the fade until NextFrame returns false; the session is kept, since its
  // exit code and last tick are read next.
  while (session_->NextFrame()) {
  }
  EXPECT_TRUE(session_->Ended());
  EXPECT_EQ(session_->ExitCode(), 0);
  // The end is due 250 ticks after the key at 1200, 150 of holding and 100 of fading, so it must
  // fall between 1450 and 1455.
  EXPECT_GT(session_->FrameTick(), 1200.0f + 250.0f);
  EXPECT_LT(session_->FrameTick(), 1200.0f + 255.0f);
}

}  // namespace
