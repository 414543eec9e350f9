// The playback controller: plays the playlist through the audio library, counts
// each track down from its playlist length, moves on to the next track by itself and
// carries out a change of track after a 90-tick sweep of the tonearm.
//
// Main thread only; every step is called by the frame at its fixed place. The
// track index is the menu's selected index; the controller keeps none of its own.
// No audio result is examined: with handle 0 (no device, a missing file) the
// countdown, the advance and the arm behave exactly as with sound.
#pragma once

#include <cstdint>

#include "core/clock.h"
#include "platform/bass/bass.h"
#include "player/playlist.h"

class TrackMenu;

// Arm position per track index: track i sits at i × 250.
inline constexpr float kArmStep = 250.0f;
// Sweep progress per tick of the sweep stopwatch: the single-precision constant
// nearest 1 / 90, so that a sweep lasts 90 ticks.
inline constexpr float kSweepProgressPerTick = 0.011111111f;

struct PlaybackState {
  ActivePlaylist playlist;       // the tracks and their lengths; set by loading
  HMUSIC music = 0;              // the current track's module; 0 when its load failed
  int32_t playing = 0;           // 1 from the first module's start on
  int32_t minutesLeft = 0;       // the countdown
  int32_t secondsLeft = 0;       // 0..59
  Stopwatch countdownStopwatch;  // times the one-second steps
  int32_t sweepActive = 0;       // 1 while a track change is under way
  Stopwatch sweepStopwatch;      // started by a change request, updated every frame
  float armPosition = 0.0f;      // tonearm position for the turntable, track × kArmStep
  int32_t paused = 0;            // 1 while the music and the countdown stand still
  uint32_t pausedAtMs = 0;       // timeGetTime when the pause began
};

// Has the first track's module parsed on a worker thread while loading goes on
// (platform/bass/music_prefetch.h), for StartFirstTrack to take.
void PrefetchFirstTrack();

// The last steps of loading: loads and plays the first track ("muza\01.xm"), sets
// the countdown to its length, raises the playing flag and starts both stopwatches.
// The menu's selection is 0 from its own set-up and is left as it is.
void StartFirstTrack(PlaybackState& playback, TrackMenu& menu);

// Space: pauses or resumes. A pause stops the module where it is and holds the
// countdown within its second; resuming plays on from there and the countdown goes
// on as if no time had passed, so the track still gets its whole length. The arm and
// a sweep under way go on; a change of track that completes ends the pause.
void TogglePause(PlaybackState& playback);

// Each frame, before the info window draws: the stereo FFT of the sound being heard into `fft1024` (1024
// floats, see BASS_ChannelGetData). With handle 0 the buffer keeps its contents.
void CaptureSpectrum(const PlaybackState& playback, float* fft1024);

// Each frame, after the overlays: once more than 1000 ms have passed since the countdown stopwatch
// was started, one second comes off the countdown and the stopwatch restarts.
// Nothing while paused.
void StepCountdown(PlaybackState& playback);

// Right after the countdown: at 0:00, the next track (the last one wraps to the first) becomes
// the selected one, the countdown takes its length and the menu's changed flag is
// raised, so that the arm sweeps from where it stands.
void AdvanceIfTrackEnded(PlaybackState& playback, TrackMenu& menu);

// After Present: a raised changed flag starts a sweep, disables the
// menu and is cleared.
void RequestTrackChange(PlaybackState& playback, TrackMenu& menu);

// After the change request: moves the arm from the previous to the selected track by the sweep
// stopwatch's last reading; at the first reading past 90 ticks the old module is
// stopped and freed, the selected track is loaded and played, the countdown takes
// its length (its stopwatch runs on, so the track's first counted second may be
// short), and the menu is enabled again.
void StepSweep(PlaybackState& playback, TrackMenu& menu);

// Last in every frame, whether or not a sweep runs.
void UpdateSweepStopwatch(PlaybackState& playback);
