// The playback controller in a show on the offline host: a working directory with
// the ten modules under muza\, the library opened as the loading sequence opens it,
// and frames that run the controller's steps in the frame's order on the virtual
// clock, with the menu's pick pass in front of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "overlay/track_menu.h"
#include "platform/host/offline_host.h"
#include "player/playback.h"
#include "player/playlist.h"

namespace player_test {

// What one frame left behind, for checks over a run.
struct FrameRecord {
  uint32_t ms = 0;           // virtual clock reading during the frame
  float armPosition = 0.0f;  // after the sweep step
  int32_t minutesLeft = 0;
  int32_t secondsLeft = 0;
  int32_t selectedIndex = 0;
  int32_t previousIndex = 0;
  int32_t sweepActive = 0;
  int32_t enabled = 0;
  HMUSIC music = 0;
  std::string musicName;     // "" for handle 0
  size_t renderedFrames = 0; // audio frames rendered before this frame's; not compared

  bool operator==(const FrameRecord& other) const {
    return ms == other.ms && armPosition == other.armPosition && minutesLeft == other.minutesLeft &&
           secondsLeft == other.secondsLeft && selectedIndex == other.selectedIndex &&
           previousIndex == other.previousIndex && sweepActive == other.sweepActive &&
           enabled == other.enabled && music == other.music && musicName == other.musicName;
  }
};

struct RigOptions {
  bool audioDevice = true;
  bool moduleFiles = true;   // false: muza\ is empty
  std::string modulesFrom;   // a folder whose NN.xm files go to muza\ instead of the small ones
  ActivePlaylist playlist;   // the tracks and lengths the controller plays
};

class ControllerRig {
 public:
  // Makes `folder` (below the build tree) the working directory and starts the show:
  // audio opened, the menu loaded (enabled), the first track started.
  ControllerRig(const std::string& folder, RigOptions options = {});
  ~ControllerRig();
  ControllerRig(const ControllerRig&) = delete;
  ControllerRig& operator=(const ControllerRig&) = delete;

  // One frame at the current clock reading, then the clock moves on by `frameMs`.
  // pickRow >= 0: the user clicks that row in this frame's pick pass.
  FrameRecord Frame(uint32_t frameMs, int pickRow = -1);
  // Frames of `frameMs` until `durationMs` have passed.
  std::vector<FrameRecord> Run(uint32_t frameMs, uint32_t durationMs);
  // Frames until the sweep has completed (at most 5 s), then one more.
  std::vector<FrameRecord> RunUntilChangeCompletes(uint32_t frameMs);

  // Puts track `index` in place as if the show had been playing it: its module
  // playing, the menu and the arm on it, the countdown at m:s just restarted.
  void PlaceTrack(int index, int32_t minutes, int32_t seconds);
  void SetCountdown(int32_t minutes, int32_t seconds);

  host::OfflineHost host;
  PlaybackState playback;
  TrackMenu menu;
  std::vector<float> fft;

 private:
  std::filesystem::path previousDir_;
};

// "muza\NN.xm" of track index i.
std::string TrackFile(int index);

}  // namespace player_test
