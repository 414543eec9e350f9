/*
 * Starts a show on a host with a virtual clock and plays it frame by frame, recording what each
 * frame leaves behind. The constructor lays out a working directory, opens the audio library
 * against the rig's own host and starts the first track; the destructor puts the process-wide
 * parts back. Frame changes the menu first, then runs the playback steps on the shared state, and
 * moves the clock last. Working directory, current host and stderr capture belong to the whole
 * process, so one rig must be gone before the next is made.
 */
#include "tests/player/controller_rig.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/bass/bass.h"
#include "platform/bass/bass_control.h"
#include "player/playlist.h"
#include "tests/bass/xm_fixture.h"

namespace player_test {

namespace {

host::OfflineHost::Options HostOptions(const RigOptions& options) {
  host::OfflineHost::Options hostOptions;
  hostOptions.audioAvailable = options.audioDevice;
  return hostOptions;
}

// Ten short distinct modules (one more row each) under muza/.
void WriteModules(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "muza");
  for (int i = 0; i < kTrackCount; ++i) {
    bass_fixture::XmOptions module;
    module.rows = 32 + i;
    char name[16];
    std::snprintf(name, sizeof name, "%02d.xm", i + 1);
    // A failed ASSERT leaves only this function; the constructor carries on and starts the show.
    ASSERT_TRUE(bass_fixture::WriteFile((dir / "muza" / name).string(), bass_fixture::BuildXm(module)));
  }
}

}  // namespace

std::string TrackFile(int index) { return kPlaylist[index].fileName; }

ControllerRig::ControllerRig(const std::string& folder, RigOptions options)
    : host(HostOptions(options)), fft(1024, -1.0f), previousDir_(std::filesystem::current_path()) {
  const std::filesystem::path dir = std::filesystem::path(SCN_BINARY_DIR) / "player_tests" / folder;
  // Clearing first keeps modules of an earlier run out of a case that needs muza to be empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "muza");
  if (!options.modulesFrom.empty()) {
    std::filesystem::copy(options.modulesFrom, dir / "muza", std::filesystem::copy_options::recursive);
  } else if (options.moduleFiles) {
    WriteModules(dir);
  }
  // Comes after the copy, so a relative modulesFrom is still resolved against the previous
  // directory.
  std::filesystem::current_path(dir);

  host::SetCurrentHost(&host);
  // The library's notes on a missing device or file, for the rig's lifetime.
  ::testing::internal::CaptureStderr();
  BASS_Init(-1, 44100, 0, nullptr);
  BASS_Start();
  BASS_SetVolume(100);
  menu.enabled = 1;  // as the menu's load leaves it
  playback.playlist = options.playlist;
  StartFirstTrack(playback, menu);
}

ControllerRig::~ControllerRig() {
  ::testing::internal::GetCapturedStderr();
  bass::Shutdown();
  host::SetCurrentHost(nullptr);
  std::filesystem::current_path(previousDir_);
}

FrameRecord ControllerRig::Frame(uint32_t frameMs, int pickRow) {
  FrameRecord record;
  record.ms = host.Milliseconds();
  record.renderedFrames = host.RenderedAudio().size() / 2;
  // The menu's pick pass.
  menu.changed = 0;
  if (pickRow >= 0 && menu.enabled != 0) {
    // The old selection has to be saved before the next line overwrites it.
    menu.previousIndex = menu.selectedIndex;
    menu.selectedIndex = pickRow;
    menu.changed = 1;
  }
  CaptureSpectrum(playback, fft.data());
  StepCountdown(playback);
  AdvanceIfTrackEnded(playback, menu);
  // EndScene and Present would come here.
  RequestTrackChange(playback, menu);
  // Works from the sweep reading that the stopwatch update below left in the frame before, so the
  // arm trails the clock by one frame.
  StepSweep(playback, menu);
  UpdateSweepStopwatch(playback);

  record.armPosition = playback.armPosition;
  record.minutesLeft = playback.minutesLeft;
  record.secondsLeft = playback.secondsLeft;
  record.selectedIndex = menu.selectedIndex;
  record.previousIndex = menu.previousIndex;
  record.sweepActive = playback.sweepActive;
  record.enabled = menu.enabled;
  record.music = playback.music;
  record.musicName = bass::MusicName(playback.music);
  host.Advance(frameMs);
  return record;
}

std::vector<FrameRecord> ControllerRig::Run(uint32_t frameMs, uint32_t durationMs) {
  std::vector<FrameRecord> records;
  // Rounds up to whole frames: 1008 ms at 16 ms gives 63, the last at 992. frameMs must be above
  // 0, or elapsed never grows.
  for (uint32_t elapsed = 0; elapsed < durationMs; elapsed += frameMs) records.push_back(Frame(frameMs));
  return records;
}

std::vector<FrameRecord> ControllerRig::RunUntilChangeCompletes(uint32_t frameMs) {
  std::vector<FrameRecord> records;
  for (uint32_t elapsed = 0; elapsed < 5000; elapsed += frameMs) {
    records.push_back(Frame(frameMs));
    // With no sweep running this ends after one frame, so start the change before or in that
    // frame.
    if (records.back().sweepActive == 0) break;
  }
  records.push_back(Frame(frameMs));
  return records;
}

void ControllerRig::PlaceTrack(int index, int32_t minutes, int32_t seconds) {
  BASS_MusicFree(playback.music);
  playback.music = BASS_MusicLoad(FALSE, kPlaylist[index].fileName, 0, 0, BASS_MUSIC_CALCLEN);
  BASS_MusicPlay(playback.music);
  menu.selectedIndex = index;
  menu.previousIndex = index;
  // One step is 250 units, so index 3 puts the arm at 750.
  playback.armPosition = static_cast<float>(index) * kArmStep;
  SetCountdown(minutes, seconds);
}

void ControllerRig::SetCountdown(int32_t minutes, int32_t seconds) {
  playback.minutesLeft = minutes;
  playback.secondsLeft = seconds;
  playback.countdownStopwatch.Start();
}

}  // namespace player_test
