/*
 * Runs the music by its own countdown instead of asking the audio library whether a track has
 * ended. A track that runs out raises the menu's changed flag, RequestTrackChange turns the flag
 * into a sweep, and StepSweep swaps the modules once the sweep is over. The menu's previous and
 * selected indices are the sweep's two ends, so they have to hold still meanwhile; the menu is
 * disabled for that time.
 */
#include "player/playback.h"

#include "overlay/track_menu.h"
#include "platform/bass/music_prefetch.h"
#include "player/playlist.h"
#include "platform/win32/win32.h"

namespace {

constexpr uint32_t kCountdownStepMs = 1000;

void ResetCountdown(PlaybackState& playback, int trackIndex) {
  const TrackEntry& track = playback.playlist.tracks[static_cast<size_t>(trackIndex)];
  playback.minutesLeft = track.minutes;
  playback.secondsLeft = track.seconds;
}

// Overwrites the music handle without freeing it, so a caller has to free an earlier module first,
// as StepSweep does.
void LoadAndPlay(PlaybackState& playback, int trackIndex) {
  const TrackEntry& track = playback.playlist.tracks[static_cast<size_t>(trackIndex)];
  playback.music = BASS_MusicLoad(FALSE, track.fileName, 0, 0, BASS_MUSIC_CALCLEN);
  BASS_MusicPlay(playback.music);
  playback.playing = 1;
  ResetCountdown(playback, trackIndex);
}

// The countdown stopwatch moves on by the time the pause lasted.
void EndPause(PlaybackState& playback) {
  // Started at 5000, paused at 5400 and resumed at 9400, the start becomes 9000: 400 ms of the
  // second stay used up. The unsigned difference also holds when timeGetTime wraps to 0.
  playback.countdownStopwatch.start += timeGetTime() - playback.pausedAtMs;
  playback.paused = 0;
}

}  // namespace

void PrefetchFirstTrack() { bass::PrefetchMusicFile(kPlaylist[0].fileName); }

void StartFirstTrack(PlaybackState& playback, TrackMenu& /*menu*/) {
  LoadAndPlay(playback, 0);
  playback.countdownStopwatch.Start();
  playback.sweepStopwatch.Start();
}

void TogglePause(PlaybackState& playback) {
  if (playback.paused != 0) {
    EndPause(playback);
    BASS_MusicPlay(playback.music);
    return;
  }
  BASS_ChannelStop(playback.music);
  playback.pausedAtMs = timeGetTime();
  playback.paused = 1;
}

void CaptureSpectrum(const PlaybackState& playback, float* fft1024) {
  BASS_ChannelGetData(playback.music, fft1024, BASS_DATA_FFT1024S);
}

void StepCountdown(PlaybackState& playback) {
  if (playback.paused != 0) return;
  Stopwatch& stopwatch = playback.countdownStopwatch;
  stopwatch.Update();
  // At most one second comes off per call, however long the frame took.
  if (stopwatch.now - stopwatch.start <= kCountdownStepMs) return;
  playback.secondsLeft -= 1;
  // Borrows from the minutes: 5:00 becomes 4:59.
  if (playback.secondsLeft < 0) {
    playback.secondsLeft = 59;
    playback.minutesLeft -= 1;
  }
  stopwatch.Start();
}

void AdvanceIfTrackEnded(PlaybackState& playback, TrackMenu& menu) {
  // Needs a call after each countdown step, because one more step from 0:00 would give −1:59 and
  // miss this test.
  if (playback.minutesLeft != 0 || playback.secondsLeft != 0) return;
  menu.previousIndex = menu.selectedIndex;
  menu.changed = 1;
  menu.selectedIndex += 1;
  if (menu.selectedIndex >= playback.playlist.trackCount) menu.selectedIndex = 0;
  // Done now, not only when the new track starts, so that 0:00 is not found again in the next
  // frame while the arm still sweeps.
  ResetCountdown(playback, menu.selectedIndex);
}

void RequestTrackChange(PlaybackState& playback, TrackMenu& menu) {
  if (menu.changed == 0) return;
  playback.sweepActive = 1;
  playback.sweepStopwatch.Start();
  menu.enabled = 0;
  // The request is taken. The menu's pick pass clears the flag too, but only from
  // tick 600 on: a track that ends before then would otherwise restart the sweep in
  // every frame until the menu appears, and the next track's countdown, running on
  // meanwhile, could skip it.
  menu.changed = 0;
}

void StepSweep(PlaybackState& playback, TrackMenu& menu) {
  if (playback.sweepActive == 0) return;
  const float newPosition = static_cast<float>(menu.selectedIndex) * kArmStep;
  const float oldPosition = static_cast<float>(menu.previousIndex) * kArmStep;
  // After 45 ticks k is about 0.5, so a sweep from track 2 to track 3 has the arm near 625,
  // between 500 and 750.
  float k = playback.sweepStopwatch.elapsedTicks * kSweepProgressPerTick;
  if (k > 1.0f) {
    k = 1.0f;
    playback.sweepActive = 0;
    menu.enabled = 1;
    // The old module goes before LoadAndPlay replaces the only handle to it.
    BASS_ChannelStop(playback.music);
    BASS_MusicFree(playback.music);
    // The new module plays at once, so a pause left standing would hold its countdown while it
    // sounds.
    if (playback.paused != 0) EndPause(playback);
    LoadAndPlay(playback, menu.selectedIndex);
  }
  playback.armPosition = (1.0f - k) * oldPosition + k * newPosition;
}

void UpdateSweepStopwatch(PlaybackState& playback) { playback.sweepStopwatch.Update(); }
