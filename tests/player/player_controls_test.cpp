// Pause and volume on the controller rig: what they do to the sound rendered and to
// the countdown.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bass/bass.h"
#include "player/music_volume.h"
#include "tests/player/controller_rig.h"

namespace {

using player_test::ControllerRig;

constexpr uint32_t kFrameMs = 20;

// Peak magnitude of the sound rendered from frame `from` (stereo frames) on.
float Peak(const ControllerRig& rig, size_t from) {
  float peak = 0.0f;
  const std::vector<float>& audio = rig.host.RenderedAudio();
  for (size_t i = from * 2; i < audio.size(); ++i) peak = std::max(peak, std::fabs(audio[i]));
  return peak;
}

size_t RenderedFrames(const ControllerRig& rig) { return rig.host.RenderedAudio().size() / 2; }

int SecondsLeft(const ControllerRig& rig) { return rig.playback.minutesLeft * 60 + rig.playback.secondsLeft; }

TEST(PlayerPause, StopsTheSoundAndTheCountdownAndResumesBoth) {
  ControllerRig rig("pause");
  rig.PlaceTrack(2, 4, 52);
  rig.Run(kFrameMs, 1500);  // 1.5 s: one second counted, half of the next one gone
  ASSERT_EQ(SecondsLeft(rig), 4 * 60 + 51);
  ASSERT_GT(Peak(rig, 0), 0.01f) << "the track is heard before the pause";

  TogglePause(rig.playback);
  size_t pausedFrom = RenderedFrames(rig);
  rig.Run(kFrameMs, 5000);
  EXPECT_EQ(Peak(rig, pausedFrom + 1024), 0.0f) << "silent from the first buffer after the pause";
  EXPECT_EQ(SecondsLeft(rig), 4 * 60 + 51) << "the countdown stands while paused";
  EXPECT_EQ(rig.menu.selectedIndex, 2);

  TogglePause(rig.playback);
  const size_t resumedFrom = RenderedFrames(rig);
  rig.Run(kFrameMs, 400);
  EXPECT_GT(Peak(rig, resumedFrom), 0.01f) << "the track plays on after the pause";
  EXPECT_EQ(SecondsLeft(rig), 4 * 60 + 51) << "the second that was half gone has not ended yet";
  rig.Run(kFrameMs, 300);
  EXPECT_EQ(SecondsLeft(rig), 4 * 60 + 50) << "and ends about 500 ms after the resume";

  // A second pause and resume in the same frame changes nothing.
  pausedFrom = RenderedFrames(rig);
  TogglePause(rig.playback);
  TogglePause(rig.playback);
  rig.Run(kFrameMs, 200);
  EXPECT_GT(Peak(rig, pausedFrom), 0.01f);
}

TEST(PlayerPause, ATrackChangeDuringAPauseEndsIt) {
  ControllerRig rig("pause_change");
  rig.PlaceTrack(0, 5, 0);
  TogglePause(rig.playback);
  rig.Frame(kFrameMs, 3);  // a click on row 4 while paused: the arm sweeps
  const size_t from = RenderedFrames(rig);
  const std::vector<player_test::FrameRecord> records = rig.RunUntilChangeCompletes(kFrameMs);
  EXPECT_EQ(records.back().musicName, player_test::TrackFile(3));
  EXPECT_EQ(rig.playback.paused, 0);
  EXPECT_GT(Peak(rig, from), 0.01f) << "the new track is heard";
  const int before = SecondsLeft(rig);
  rig.Run(kFrameMs, 1100);
  EXPECT_EQ(SecondsLeft(rig), before - 1) << "and counted down";
}

// The volume's effect on the sound: the same stretch of a track from its start,
// rendered at 100 % and after a sequence of key presses, sample for sample.
TEST(PlayerVolume, StepsLimitsAndMuteScaleTheSound) {
  ControllerRig rig("volume");
  auto renderFromStart = [&rig](const MusicVolume& volume) {
    ApplyVolume(volume);
    rig.PlaceTrack(1, 3, 42);
    const size_t from = RenderedFrames(rig);
    rig.Run(kFrameMs, 400);
    const std::vector<float>& audio = rig.host.RenderedAudio();
    return std::vector<float>(audio.begin() + static_cast<std::ptrdiff_t>(from * 2), audio.end());
  };
  const std::vector<float> full = renderFromStart(MusicVolume{});
  ASSERT_GT(*std::max_element(full.begin(), full.end()), 0.01f);

  const struct {
    const char* name;
    std::vector<int> presses;  // +1 plus, -1 minus, 0 M
    int32_t level;
    bool muted;
  } rows[] = {
      {"three steps down", {-1, -1, -1}, 70, false},
      {"not above 100 %", {-1, +1, +1, +1}, 100, false},
      {"not below 0 %", std::vector<int>(11, -1), 0, false},
      {"one step up from silence", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, +1}, 10, false},
      {"mute keeps the level", {-1, -1, 0}, 80, true},
      {"mute twice unmutes", {-1, 0, 0}, 90, false},
      {"a step ends the mute", {-1, -1, 0, +1}, 90, false},
  };
  for (const auto& row : rows) {
    MusicVolume volume;
    for (const int press : row.presses) {
      if (press == 0) {
        ToggleMute(volume);
      } else {
        StepVolume(volume, press);
      }
    }
    EXPECT_EQ(volume.level, row.level) << row.name;
    EXPECT_EQ(volume.muted, row.muted) << row.name;
    const std::vector<float> heard = renderFromStart(volume);
    ASSERT_EQ(heard.size(), full.size()) << row.name;
    const float gain = row.muted ? 0.0f : static_cast<float>(row.level) / 100.0f;
    size_t mismatches = 0;
    for (size_t i = 0; i < full.size(); ++i) mismatches += heard[i] != full[i] * gain ? 1 : 0;
    EXPECT_EQ(mismatches, 0u) << row.name << ": every sample is the full-volume sample times " << gain;
  }
}

}  // namespace
