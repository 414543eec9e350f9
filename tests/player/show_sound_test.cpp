// The sound of the show with the demo modules, as the playback controller plays it
// at 60 frames per second (the capture tool's frame times): at every automatic
// advance, the pause between the end of one track's sound and the start of the
// next stays short.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "player/playlist.h"
#include "tests/player/controller_rig.h"
#include "tests/support/sound_levels.h"

namespace {

using player_test::ControllerRig;
using player_test::FrameRecord;

constexpr uint32_t kFps = 60;
constexpr double kMaxPauseSeconds = 2.0;
// The sound is kept from this long before a countdown's end until this long
// after the next module has started, around each advance only.
constexpr int32_t kKeptSecondsBefore = 10;
constexpr uint32_t kKeptMsAfter = 4000;
constexpr size_t kWindowFrames = 441;  // 10 ms at 44100 Hz

uint32_t FrameMs(uint64_t frame) { return static_cast<uint32_t>((frame * 1000u + kFps / 2) / kFps); }

struct Advance {
  int newTrack = 0;
  size_t keptFrom = 0;   // first kept audio frame of the stretch around it
  size_t newStart = 0;   // kept audio frame at which the next module starts
  size_t keptTo = 0;
};

struct Pause {
  double seconds = 0.0;
  bool oldSounded = false;  // the old track was heard in the kept stretch
  bool newSounds = false;   // the new one is heard within it
};

Pause PauseAt(const std::vector<float>& audio, const Advance& advance) {
  const std::vector<double> levels = scn_test::WindowLevelsDb(
      audio.data() + 2 * advance.keptFrom, advance.keptTo - advance.keptFrom, kWindowFrames);
  const int split = static_cast<int>((advance.newStart - advance.keptFrom) / kWindowFrames);
  Pause pause;
  int lastOld = -1;
  for (int i = 0; i < split && i < static_cast<int>(levels.size()); ++i) {
    if (levels[static_cast<size_t>(i)] > scn_test::kSilenceDb) lastOld = i;
  }
  int firstNew = -1;
  for (int i = split; i < static_cast<int>(levels.size()) && firstNew < 0; ++i) {
    if (levels[static_cast<size_t>(i)] > scn_test::kSilenceDb) firstNew = i;
  }
  pause.oldSounded = lastOld >= 0;
  pause.newSounds = firstNew >= 0;
  if (pause.oldSounded && pause.newSounds) {
    pause.seconds = static_cast<double>(firstNew - lastOld - 1) * kWindowFrames / 44100.0;
  }
  return pause;
}

TEST(PlayerShowSound, EveryAutomaticAdvanceGoesOnToTheNextTrackAfterAShortPause) {
  player_test::RigOptions options;
  options.modulesFrom = SCN_DEMO_DATA_DIR "/muza";
  ControllerRig rig("PlayerShowSound", options);
  rig.host.KeepRenderedAudio(false);
  std::vector<Advance> advances;
  bool keeping = false;
  uint32_t newStartMs = 0;
  int32_t sweeping = 0;
  for (uint64_t frame = 0; advances.size() < kTrackCount || keeping; ++frame) {
    ASSERT_LT(frame, uint64_t{kFps} * 3600) << "the playlist did not come round in an hour";
    const bool nearEnd = rig.playback.minutesLeft == 0 && rig.playback.secondsLeft <= kKeptSecondsBefore;
    if (!keeping && nearEnd && rig.playback.sweepActive == 0) {
      keeping = true;
      rig.host.KeepRenderedAudio(true);
      advances.push_back({});
      advances.back().keptFrom = rig.host.RenderedAudio().size() / 2;
    }
    const FrameRecord record = rig.Frame(FrameMs(frame + 1) - FrameMs(frame));
    const bool changed = sweeping != 0 && record.sweepActive == 0;  // the next module has started
    sweeping = record.sweepActive;
    if (changed) {
      ASSERT_TRUE(keeping) << "a change of track that was not an automatic advance";
      advances.back().newTrack = record.selectedIndex;
      advances.back().newStart = record.renderedFrames;
      newStartMs = record.ms;
    }
    if (keeping && advances.back().newStart != 0 && record.ms - newStartMs >= kKeptMsAfter) {
      keeping = false;
      rig.host.KeepRenderedAudio(false);
      advances.back().keptTo = rig.host.RenderedAudio().size() / 2;
    }
  }
  ASSERT_EQ(advances.size(), static_cast<size_t>(kTrackCount));
  for (size_t i = 0; i < advances.size(); ++i) {
    const int from = static_cast<int>(i);
    SCOPED_TRACE(testing::Message() << "advance from track " << from + 1);
    EXPECT_EQ(advances[i].newTrack, (from + 1) % kTrackCount);
    const Pause pause = PauseAt(rig.host.RenderedAudio(), advances[i]);
    EXPECT_TRUE(pause.oldSounded) << "silent for " << kKeptSecondsBefore << " s before the countdown's end";
    EXPECT_TRUE(pause.newSounds);
    EXPECT_LE(pause.seconds, kMaxPauseSeconds) << "silence between the tracks";
  }
}

}  // namespace
