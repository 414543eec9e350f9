// The playback controller on the virtual clock: the countdown, the automatic
// advance, the change request and the tonearm sweep, as the frame calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/bass/bass_control.h"
#include "player/playlist.h"
#include "tests/player/controller_rig.h"

namespace {

using player_test::ControllerRig;
using player_test::FrameRecord;
using player_test::RigOptions;
using player_test::TrackFile;

// Gives each test its own directory. Parameterized names contain slashes, which would nest
// folders, so they become underscores:
// Steps_PlayerCountdown.OneFrame_ThreeMinutesStepToTwoFiftyNine.
std::string TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

// The first record at which the sweep is no longer active, or nullptr.
const FrameRecord* ChangeCompletion(const std::vector<FrameRecord>& records) {
  for (const FrameRecord& record : records) {
    if (record.sweepActive == 0) return &record;
  }
  return nullptr;
}

TEST(PlayerStart, FirstTrackPlaysWithItsLengthAndBothStopwatchesStarted) {
  ControllerRig rig(TestFolder());
  EXPECT_NE(rig.playback.music, 0u);
  EXPECT_EQ(bass::MusicName(rig.playback.music), "muza\\01.xm");
  EXPECT_TRUE(bass::MusicIsPlaying(rig.playback.music));
  EXPECT_EQ(rig.playback.playing, 1);
  EXPECT_EQ(rig.playback.minutesLeft, 5);
  EXPECT_EQ(rig.playback.secondsLeft, 36);
  // No frame has run yet, so the clock still shows the reading at which the constructor started
  // the track.
  EXPECT_EQ(rig.playback.countdownStopwatch.start, rig.host.Milliseconds());
  EXPECT_EQ(rig.playback.sweepStopwatch.start, rig.host.Milliseconds());
  EXPECT_EQ(rig.playback.sweepActive, 0);
  EXPECT_EQ(rig.playback.armPosition, 0.0f);
  EXPECT_EQ(rig.menu.selectedIndex, 0);
}

struct CountdownCase {
  const char* name;
  int32_t minutes, seconds;     // countdown when its stopwatch starts
  uint32_t elapsedMs;           // clock reading of the frame, after the start
  int32_t minutesAfter, secondsAfter;
  bool advanced;                // the automatic advance ran in the same frame
};

class PlayerCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(PlayerCountdown, OneFrame) {
  const CountdownCase& c = GetParam();
  ControllerRig rig(TestFolder());
  rig.SetCountdown(c.minutes, c.seconds);
  const uint32_t started = rig.host.Milliseconds();
  // Sets the clock straight to the reading under test, so a single frame sees the whole elapsed
  // time. The 16 ms passed to Frame count only after the record is taken.
  rig.host.SetMilliseconds(started + c.elapsedMs);
  const FrameRecord frame = rig.Frame(16);

  EXPECT_EQ(frame.minutesLeft, c.minutesAfter);
  EXPECT_EQ(frame.secondsLeft, c.secondsAfter);
  // A counted second restarts the stopwatch at the frame's reading; without one it keeps its old
  // start. An advance counts as a step even if the new track's length happened to equal the old
  // display.
  const bool stepped = c.minutesAfter != c.minutes || c.secondsAfter != c.seconds || c.advanced;
  EXPECT_EQ(rig.playback.countdownStopwatch.start, stepped ? started + c.elapsedMs : started);
  EXPECT_EQ(frame.selectedIndex, c.advanced ? 1 : 0);
  EXPECT_EQ(frame.previousIndex, 0);
  EXPECT_EQ(frame.sweepActive, c.advanced ? 1 : 0);
  EXPECT_EQ(frame.enabled, c.advanced ? 0 : 1);
  EXPECT_EQ(rig.menu.changed, 0) << "the change request takes the flag it acts on";
}

// The cases sit on both sides of the limit: a second is taken only above 1000 ms, so 1000 leaves
// 3:00 and 1001 gives 2:59. A 2500 ms frame still takes just one second from 5:36.
INSTANTIATE_TEST_SUITE_P(
    Steps, PlayerCountdown,
    ::testing::Values(
        // 0:01 reaches 0:00 and the advance shows track 2's length at once.
        CountdownCase{"OneSecondLeftAdvancesInTheSameFrame", 0, 1, 1001, 3, 42, true},
        CountdownCase{"ThreeMinutesStepToTwoFiftyNine", 3, 0, 1001, 2, 59, false},
        CountdownCase{"ExactlyOneThousandMsIsNotYetASecond", 3, 0, 1000, 3, 0, false},
        CountdownCase{"LongFrameStillTakesOneSecond", 5, 36, 2500, 5, 35, false},
        CountdownCase{"OneSecondLeftWaitsForItsSecond", 0, 1, 1000, 0, 1, false}),
    [](const ::testing::TestParamInfo<CountdownCase>& row) { return row.param.name; });

class PlayerCountdownPace : public ::testing::TestWithParam<uint32_t> {};

// The overrun of each second is dropped at the restart: every counted second lasts
// from 1001 ms up to 1000 ms plus one frame.
TEST_P(PlayerCountdownPace, EachCountedSecondLastsAtLeast1001Ms) {
  const uint32_t frameMs = GetParam();
  ControllerRig rig(TestFolder());
  const std::vector<FrameRecord> records = rig.Run(frameMs, 15000);
  // The stopwatch started at the reading of the first frame, so that reading opens the first gap.
  std::vector<uint32_t> stepTimes = {records.front().ms};
  for (size_t i = 1; i < records.size(); ++i) {
    // Comparing the seconds alone is enough, because a step from :00 to :59 changes them too and
    // 15 s from 5:36 come nowhere near an advance.
    if (records[i].secondsLeft != records[i - 1].secondsLeft) stepTimes.push_back(records[i].ms);
  }
  // The slowest pace is 250 ms frames, where a second lasts 1250 ms: 11 steps fit into the run,
  // giving 12 entries with the start. The check guards against the loop below passing on an almost
  // empty list.
  ASSERT_GE(stepTimes.size(), 11u);
  for (size_t i = 1; i < stepTimes.size(); ++i) {
    const uint32_t gap = stepTimes[i] - stepTimes[i - 1];
    EXPECT_GE(gap, 1001u) << "second " << i;
    EXPECT_LE(gap, 1000u + frameMs) << "second " << i;
  }
  // The first entry is the start and not a step, hence the minus one.
  EXPECT_EQ(records.back().minutesLeft * 60 + records.back().secondsLeft,
            5 * 60 + 36 - static_cast<int>(stepTimes.size() - 1));
}

// Frames of 1 and 7 ms land on 1001 exactly, 16 gives 1008, 33 gives 1023, and 250 gives 1250,
// which is the upper bound itself.
INSTANTIATE_TEST_SUITE_P(FrameLengths, PlayerCountdownPace, ::testing::Values(1u, 7u, 16u, 33u, 250u));

// The last track of a disk of `trackCount` tracks ends; the first one has the given
// length (the fixed table's, or a playlist file's).
struct WrapCase {
  const char* name;
  int32_t trackCount;
  int32_t firstMinutes, firstSeconds;
};

class PlayerWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PlayerWrap, LastTrackWrapsToTheFirstAndTheArmSweepsBack) {
  const WrapCase& c = GetParam();
  RigOptions options;
  // The options must be complete before the rig is built, since its constructor already starts the
  // first track from this playlist.
  options.playlist.trackCount = c.trackCount;
  options.playlist.tracks[0].minutes = c.firstMinutes;
  options.playlist.tracks[0].seconds = c.firstSeconds;
  ControllerRig rig(TestFolder(), options);
  const int last = c.trackCount - 1;
  rig.PlaceTrack(last, 0, 1);
  const HMUSIC ended = rig.playback.music;
  rig.Run(16, 1008);  // up to the last frame before the second has passed
  // The first of these frames reads 1008 ms after the start, so it takes the last second and runs
  // the advance at once.
  const std::vector<FrameRecord> records = rig.RunUntilChangeCompletes(16);

  EXPECT_EQ(records.front().selectedIndex, 0);
  EXPECT_EQ(records.front().previousIndex, last);
  // The sweep has only just begun, so the arm still stands on the ended track: 2250 for the tenth,
  // 500 for the third, 0 for a single track.
  EXPECT_EQ(records.front().armPosition, static_cast<float>(last) * kArmStep);
  for (size_t i = 1; i < records.size(); ++i) {
    EXPECT_LE(records[i].armPosition, records[i - 1].armPosition) << i;
  }
  const FrameRecord& after = records.back();
  EXPECT_EQ(after.armPosition, 0.0f);
  EXPECT_EQ(after.musicName, "muza\\01.xm");
  EXPECT_TRUE(bass::MusicIsPlaying(after.music));
  if (last != 0) {
    EXPECT_EQ(bass::MusicName(ended), "");  // freed
  }
  // One module left means the change freed the ended one as well as loading its successor.
  EXPECT_EQ(bass::LoadedMusicCount(), 1);
  // This record is only 16 ms past the completion, so the new length has not lost a second yet.
  EXPECT_EQ(after.minutesLeft, c.firstMinutes);
  EXPECT_EQ(after.secondsLeft, c.firstSeconds);
  EXPECT_EQ(after.enabled, 1);
}

INSTANTIATE_TEST_SUITE_P(TrackCounts, PlayerWrap,
                         ::testing::Values(WrapCase{"TenthOfTheFixedTen", 10, 5, 36},
                                           WrapCase{"ThirdOfThree", 3, 0, 7},
                                           WrapCase{"OnlyTrackRestarts", 1, 1, 5}),
                         [](const ::testing::TestParamInfo<WrapCase>& row) { return std::string(row.param.name); });

TEST(PlayerTrackChange, PickOfThePlayingRowRestartsItAfter90TicksWithTheArmStill) {
  ControllerRig rig(TestFolder());
  const HMUSIC first = rig.playback.music;
  rig.Run(16, 2000);
  const FrameRecord pick = rig.Frame(16, 0);
  std::vector<FrameRecord> records = rig.RunUntilChangeCompletes(16);

  // Start and target are both index 0, so the sweep runs its full time without moving the arm.
  for (const FrameRecord& record : records) EXPECT_EQ(record.armPosition, 0.0f);
  const FrameRecord* done = ChangeCompletion(records);
  ASSERT_NE(done, nullptr);
  // The change completes in the first frame after a sweep reading above 90 ticks.
  const uint32_t readingBefore = done->ms - 16 - pick.ms;
  EXPECT_GT(readingBefore, 1500u);
  EXPECT_LE(readingBefore - 16, 1500u);
  EXPECT_NE(done->music, first);
  EXPECT_EQ(done->musicName, "muza\\01.xm");
  EXPECT_EQ(bass::MusicName(first), "");

  // The restarted module sounds as it did when the show began (the output started
  // with the first track).
  rig.Run(16, 320);
  const std::vector<float>& audio = rig.host.RenderedAudio();
  // The buffer holds two floats per audio frame. The count was taken before the completing frame's
  // steps and the clock stands still during them, so the restarted module begins exactly here.
  const auto restart = static_cast<std::ptrdiff_t>(2 * done->renderedFrames);
  // A tenth of a second: 4410 stereo frames, or 8820 floats.
  const std::ptrdiff_t compared = 2 * 44100 / 10;
  ASSERT_GE(static_cast<std::ptrdiff_t>(audio.size()), restart + compared);
  EXPECT_TRUE(std::equal(audio.begin() + restart, audio.begin() + restart + compared, audio.begin()));
}

TEST(PlayerTrackChange, SweepReadingExactly90TicksHoldsTheArmUntilTheNextReading) {
  ControllerRig rig(TestFolder());
  // 750 ms frames: the sweep stopwatch reads 0, 45, 90 and 135 ticks.
  const FrameRecord request = rig.Frame(750, 3);
  // Shows the arm one reading late: 0 ticks here, then 45 of 90 gives half of 750, which is 375,
  // then 90 gives all of it. Only the 135 seen by the last frame is above 90 and ends the sweep.
  const FrameRecord half = rig.Frame(750);
  const FrameRecord full = rig.Frame(750);
  const FrameRecord holding = rig.Frame(750);
  const FrameRecord done = rig.Frame(750);

  EXPECT_EQ(request.armPosition, 0.0f);
  EXPECT_EQ(request.sweepActive, 1);
  EXPECT_EQ(half.armPosition, 0.0f);
  EXPECT_EQ(full.armPosition, 375.0f);
  EXPECT_EQ(holding.armPosition, 750.0f);  // k is exactly 1
  EXPECT_EQ(holding.sweepActive, 1);
  EXPECT_EQ(holding.enabled, 0);
  // The old module stays loaded for the whole sweep, even with the arm already at its target.
  EXPECT_EQ(holding.musicName, "muza\\01.xm");
  EXPECT_EQ(done.armPosition, 750.0f);
  EXPECT_EQ(done.sweepActive, 0);
  EXPECT_EQ(done.enabled, 1);
  EXPECT_EQ(done.musicName, "muza\\04.xm");
  EXPECT_EQ(done.minutesLeft, 4);
  EXPECT_EQ(done.secondsLeft, 59);
}

// Two changes overlap here: the advance comes 1008 ms after the pick, while the pick's sweep would
// need more than 1500 ms.
TEST(PlayerTrackChange, PickOneSecondBeforeTheEndEndsWithTheTrackAfterThePick) {
  ControllerRig rig(TestFolder());
  rig.SetCountdown(0, 1);
  const FrameRecord pick = rig.Frame(16, 4);
  const std::vector<FrameRecord> records = rig.Run(16, 4000);

  // The arm heads for index 4 until the countdown ends, then jumps there and
  // sweeps on to index 5.
  const auto advance = std::find_if(records.begin(), records.end(),
                                    [](const FrameRecord& r) { return r.selectedIndex == 5; });
  ASSERT_NE(advance, records.end());
  EXPECT_EQ(advance->previousIndex, 4);
  EXPECT_GE(advance->ms - pick.ms, 1001u);
  // The frame before the advance is past the middle of the way from 0 to 1000 but not there yet,
  // which makes the jump to 1000 visible.
  EXPECT_LT((advance - 1)->armPosition, 1000.0f);
  EXPECT_GT((advance - 1)->armPosition, 500.0f);
  EXPECT_EQ(advance->armPosition, 1000.0f);
  // The picked track is never loaded, because the advance moves the selection on before the first
  // sweep can complete.
  for (const FrameRecord& record : records) EXPECT_NE(record.musicName, "muza\\05.xm");

  const FrameRecord& last = records.back();
  EXPECT_EQ(last.selectedIndex, 5);
  EXPECT_EQ(last.armPosition, 1250.0f);
  EXPECT_EQ(last.musicName, "muza\\06.xm");
  EXPECT_EQ(last.sweepActive, 0);
  // The second sweep completes 2528 ms after the pick and the run ends at 4000 ms, which leaves
  // time for one second off 4:24.
  EXPECT_EQ(last.minutesLeft * 60 + last.secondsLeft, 4 * 60 + 24 - 1);  // counted on since
}

TEST(PlayerTrackChange, DuringAPickTheOldCountdownRunsOnAndThenJumpsToTheNewLength) {
  ControllerRig rig(TestFolder());
  rig.Run(100, 3500);
  const FrameRecord pick = rig.Frame(100, 2);
  const std::vector<FrameRecord> records = rig.RunUntilChangeCompletes(100);
  const FrameRecord* done = ChangeCompletion(records);
  ASSERT_NE(done, nullptr);

  // With 100 ms frames a second lasts 1100 ms, so steps fall at 1100, 2200 and 3300 ms and the
  // pick at 3500 ms sees 5:33. The next step, at 4400 ms, comes during the sweep.
  EXPECT_EQ(pick.minutesLeft * 60 + pick.secondsLeft, 5 * 60 + 33);
  // A frame before the completion exists, because the pick already made the sweep active and the
  // first record still shows it so.
  const FrameRecord& beforeDone = *(done - 1);
  EXPECT_EQ(beforeDone.musicName, "muza\\01.xm");
  EXPECT_EQ(beforeDone.minutesLeft * 60 + beforeDone.secondsLeft, 5 * 60 + 32);
  EXPECT_EQ(done->musicName, "muza\\03.xm");
  EXPECT_EQ(done->minutesLeft, 4);
  EXPECT_EQ(done->secondsLeft, 52);
}

TEST(PlayerTrackChange, AutomaticAdvanceSweepsFromTheEndedTrackWhateverWasPickedBefore) {
  ControllerRig rig(TestFolder());
  rig.PlaceTrack(3, 0, 1);
  // The advance must replace this with 3; a sweep taken from 7 would start with the arm at 1750
  // instead of 750.
  rig.menu.previousIndex = 7;  // left over from an earlier pick
  rig.Run(100, 1100);  // the next frame is the first more than 1000 ms on
  const std::vector<FrameRecord> records = rig.RunUntilChangeCompletes(100);
  const FrameRecord* done = ChangeCompletion(records);
  ASSERT_NE(done, nullptr);

  const FrameRecord& advance = records.front();
  EXPECT_EQ(advance.selectedIndex, 4);
  EXPECT_EQ(advance.previousIndex, 3);
  EXPECT_EQ(advance.armPosition, 750.0f);
  // The new length shows at once and counts down during the sweep.
  EXPECT_EQ(advance.minutesLeft * 60 + advance.secondsLeft, 5 * 60 + 46);
  // One second has gone during the sweep. The completion then sets the full length again, so the
  // display goes from 5:45 back to 5:46.
  EXPECT_EQ((done - 1)->minutesLeft * 60 + (done - 1)->secondsLeft, 5 * 60 + 45);
  EXPECT_EQ((done - 1)->musicName, "muza\\04.xm");
  EXPECT_EQ(done->armPosition, 1000.0f);
  EXPECT_EQ(done->minutesLeft * 60 + done->secondsLeft, 5 * 60 + 46);
  EXPECT_EQ(done->musicName, "muza\\05.xm");
}

TEST(PlayerTrackChange, ClicksDuringASweepAreIgnored) {
  ControllerRig rig(TestFolder());
  rig.Frame(16, 6);
  // The first pick has set enabled to 0, so the rig's pick pass drops this click before it reaches
  // the selection or the changed flag.
  const FrameRecord during = rig.Frame(16, 2);
  EXPECT_EQ(during.selectedIndex, 6);
  EXPECT_EQ(rig.menu.changed, 0);
  const std::vector<FrameRecord> records = rig.RunUntilChangeCompletes(16);
  EXPECT_EQ(records.back().musicName, "muza\\07.xm");
  EXPECT_EQ(records.back().armPosition, 1500.0f);
}

// Without sound the show goes on exactly as with it.
struct SilentCase {
  const char* name;
  RigOptions options;
};

class PlayerSilentShow : public ::testing::TestWithParam<SilentCase> {};

std::vector<FrameRecord> WrapAroundRun(ControllerRig& rig) {
  // At 40 ms a frame the two seconds end at 1040 and 2080 ms, so the wrap to index 0 falls in the
  // second run. Its sweep completes at 3640 ms, well before the end at 5000.
  rig.PlaceTrack(9, 0, 2);
  std::vector<FrameRecord> records = rig.Run(40, 2000);
  const std::vector<FrameRecord> more = rig.Run(40, 3000);
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

TEST_P(PlayerSilentShow, CountdownAdvanceAndArmRunAsWithSound) {
  std::vector<FrameRecord> withSound;
  {
    // The inner scope destroys this rig before the silent one is built, as the two cannot share
    // the process's working directory and host.
    ControllerRig rig(TestFolder() + "_sound");
    withSound = WrapAroundRun(rig);
  }
  ControllerRig rig(TestFolder(), GetParam().options);
  // The load gave no handle, yet the controller counts as playing; that is what keeps the
  // countdown going without sound.
  EXPECT_EQ(rig.playback.music, 0u);
  EXPECT_EQ(rig.playback.playing, 1);
  std::vector<FrameRecord> silent = WrapAroundRun(rig);

  ASSERT_EQ(silent.size(), withSound.size());
  for (size_t i = 0; i < silent.size(); ++i) {
    EXPECT_EQ(silent[i].music, 0u) << i;
    // Handle and name are the only fields allowed to differ. Copying them over lets the comparison
    // below cover the rest, clock readings included.
    silent[i].music = withSound[i].music;
    silent[i].musicName = withSound[i].musicName;
    EXPECT_EQ(silent[i], withSound[i]) << "frame " << i;
  }
  EXPECT_EQ(silent.back().selectedIndex, 0);
  EXPECT_EQ(silent.back().armPosition, 0.0f);
  EXPECT_EQ(silent.back().sweepActive, 0);
  // Handle 0 leaves the spectrum buffer as it was.
  for (float value : rig.fft) ASSERT_EQ(value, -1.0f);
}

// The values follow the order of RigOptions: audioDevice, moduleFiles, modulesFrom, playlist. Each
// case switches off one of the first two, and either leaves the handle at 0.
INSTANTIATE_TEST_SUITE_P(
    Causes, PlayerSilentShow,
    ::testing::Values(SilentCase{"NoAudioDevice", {false, true, "", {}}},
                      SilentCase{"ModuleFilesMissing", {true, false, "", {}}}),
    [](const ::testing::TestParamInfo<SilentCase>& row) { return row.param.name; });

}  // namespace
